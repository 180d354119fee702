// The program's start routine, which the process entry calls once.
#pragma once

// The runtime and the skin layer started, the exit routine registered, the welcome page shown, then the message loop
// until the last page is gone; 0 at the end.
int ProgramStart();
