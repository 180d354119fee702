#include "platform/runtime/links.h"

#include <windows.h>

#include <string>

#include "platform/runtime/text.h"

namespace files {

namespace {

enum class Part { Missing, Plain, Link };

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }
DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

template <class Char>
Part Look(const std::basic_string<Char>& path) {
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return Part::Missing;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Part::Link : Part::Plain;
}

template <class Char>
bool PassesThroughLinkIn(std::basic_string_view<Char> folder, std::basic_string_view<Char> path) {
    bool missing = false;
    const bool walked = text::EveryPart(path, [&](std::basic_string_view<Char> part) {
        const std::size_t end = static_cast<std::size_t>(part.data() - path.data()) + part.size();
        // A doubled separator adds no part; nothing can exist below a part that does not.
        if (missing || part.empty() || end <= folder.size()) return true;
        const Part look = Look(std::basic_string<Char>(path.substr(0, end)));
        missing = look == Part::Missing;
        return look != Part::Link;
    });
    // A path that cannot be walked is not known to stay clear of links.
    return !walked;
}

}  // namespace

bool PassesThroughLink(std::string_view folder, std::string_view path) { return PassesThroughLinkIn(folder, path); }

bool PassesThroughLink(std::wstring_view folder, std::wstring_view path) { return PassesThroughLinkIn(folder, path); }

}  // namespace files
