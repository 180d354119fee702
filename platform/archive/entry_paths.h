// Where an entry lands: its target path and the creation of missing folders. Paths are GBK texts; "\" is a
// separator only outside double-byte characters.
#pragma once

#include <string>
#include <string_view>

namespace archive {

// The folder, then "\" unless the folder already ends in one, then the name with every "/" turned into "\".
std::string TargetPath(std::string_view folder, std::string_view name);

// True when a file or folder of that name exists.
bool Exists(const std::string& path);

// Creates, from left to right, every folder along the path that does not exist yet; the path counts as
// ending in "\". False at the first folder that cannot be created.
bool CreateFolders(std::string_view path);

}  // namespace archive
