// Where an entry lands: its target path and the creation of missing folders. The texts the progress shows
// are GBK, with "\" a separator only outside double-byte characters; files and folders are made by wide path.
#pragma once

#include <string>
#include <string_view>

namespace archive {

// The folder, then "\" unless the folder already ends in one, then the name with every "/" turned into "\".
std::string TargetPath(std::string_view folder, std::string_view name);

// The same for the wide folder and an entry's converted name (which has "\" as its separator).
std::wstring TargetPath(std::wstring_view folder, std::wstring_view name);

// True when a file or folder of that name exists.
bool Exists(const std::wstring& path);

// Creates, from left to right, every folder along the path that does not exist yet; the path counts as
// ending in "\". False at the first folder that cannot be created.
bool CreateFolders(std::wstring_view path);

// A name for a new file beside the entry `name` (one part) while its data are written, never longer than
// `name`, so that its path is never longer than the entry's target path: "~" and base-36 digits, or one digit
// for a name of one character. Each attempt gives another name (up to 36 for the shortest names).
std::wstring TemporaryName(std::wstring_view name, unsigned attempt);

}  // namespace archive
