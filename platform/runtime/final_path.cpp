/*
 * Reads an open handle's final path, growing the buffer until it fits, and strips the long-path
 * prefix.
 */
#include "platform/runtime/final_path.h"

namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongNetworkPrefix = L"\\\\?\\UNC\\";

}  // namespace

std::wstring FinalPathOf(HANDLE item) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(item, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        // A buffer that is too small makes the call return the size needed with the terminator,
        // 301 for a 300-character path, so the next call returns 300.
        const bool whole = length < path.size();
        path.resize(length);
        if (whole) return path;
    }
}

std::wstring WithoutLongPathPrefix(std::wstring_view path) {
    // The UNC prefix is tested first, since it also starts with the plain prefix.
    if (path.starts_with(kLongNetworkPrefix)) return L"\\\\" + std::wstring(path.substr(kLongNetworkPrefix.size()));
    if (path.starts_with(kLongPathPrefix)) path.remove_prefix(kLongPathPrefix.size());
    return std::wstring(path);
}
