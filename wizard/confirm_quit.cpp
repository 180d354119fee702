#include "wizard/confirm_quit.h"

// The question itself comes with the message box; until then Cancel leaves the page as it is.
void ConfirmQuit(WindowId) {}
