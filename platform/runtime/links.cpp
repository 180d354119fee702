#include "platform/runtime/links.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/runtime/text.h"

namespace files {

namespace {

enum class Part { Missing, Plain, Link };

Part Look(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Part::Missing;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Part::Link : Part::Plain;
}

}  // namespace

bool PassesThroughLink(std::string_view folder, std::string_view path) {
    const std::string full(path);
    std::size_t partStart = folder.size();
    std::size_t i = 0;
    for (;;) {
        const bool end = i >= full.size();
        if (!end && text::IsLeadByte(full[i])) {
            i += 2;
            continue;
        }
        // A part ends at each "\" below the folder and at the end; a doubled "\" adds no part.
        if ((end || full[i] == '\\') && i > partStart) {
            const Part part = Look(full.substr(0, std::min(i, full.size())));
            if (part == Part::Missing) return false;
            if (part == Part::Link) return true;
        }
        if (end) return false;
        if (full[i] == '\\' && i >= partStart) partStart = i + 1;
        ++i;
    }
}

}  // namespace files
