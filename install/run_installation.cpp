#include "install/run_installation.h"

void InstallIntoChosenFolder() {}
