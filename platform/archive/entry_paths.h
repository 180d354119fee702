// Where an entry lands: its target path, as the progress shows it (GBK, with "\" a separator only outside
// double-byte characters), and the name its data are written under first.
#pragma once

#include <string>
#include <string_view>

namespace archive {

// The folder, then "\" unless the folder already ends in one, then the name with every "/" turned into "\".
std::string TargetPath(std::string_view folder, std::string_view name);

// A name for a new file beside the entry `name` (one part) while its data are written, never longer than
// `name`, so that its path is never longer than the entry's target path: "~" and base-36 digits, or one digit
// for a name of one character. Each attempt gives another name (up to 36 for the shortest names).
std::wstring TemporaryName(std::wstring_view name, unsigned attempt);

}  // namespace archive
