#include "install/run_installation.h"

void InstallIntoChosenFolder() {}

bool OnExtractionProgress(int) { return true; }
