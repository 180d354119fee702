// iconv's conversion from code page 936 on this machine, where wchar_t holds UTF-32.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace native {

// None when iconv refuses any of the bytes.
std::optional<std::wstring> FromCp936(std::string_view bytes);

}  // namespace native
