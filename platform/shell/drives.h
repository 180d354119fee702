// The machine's drives as the system lists them.
#pragma once

#include <string>
#include <vector>

namespace shell {

// "A:" to "Z:", upper case, in letter order, for every removable, fixed, network and CD-ROM drive. Letters
// with nothing behind them, drives of unknown type and RAM disks are left out.
std::vector<std::string> ListDrives();

}  // namespace shell
