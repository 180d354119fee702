// Ending the programs that run from a given file.
#pragma once

#include <string_view>

namespace shell {

// Ends, with exit code 0, every process whose program is the file `program` (a full path): the image
// path read from the opened process is compared with it as Windows compares paths (the same file named in
// another case, in the long-path form, or in short names is the same program). A program of the same name
// run from anywhere else is left alone, and so is this process. Waits for them to go, at most 5 s in all,
// with the thread's windows painting meanwhile. True when every process found has gone; also when none
// was found.
bool EndProcessesRunning(std::wstring_view program);

}  // namespace shell
