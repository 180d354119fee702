// The properties of an accepted entry's name, checked natively apart from the walk's own conversion and
// checks.
#pragma once

#include <set>
#include <string>

#include "platform/archive/entry_checks.h"

namespace fuzz {

// The names converted by iconv alone: no drive, stream, leading separator, parent part, NUL, device name or
// part ending in a dot or blank, the name the files are made from, and none that Windows takes for one
// already in `seen` (which the name joins).
void CheckName(const archive::CheckedEntry& entry, std::set<std::wstring>& seen);

}  // namespace fuzz
