// A property of what the walk accepted: a violation names the property and the entry and aborts, so that
// the run fails and leaves its input as a crash does.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Require(bool holds, const char* property, std::string_view name) {
    if (holds) return;
    std::fprintf(stderr, "accepted entry breaks a property: %s (entry \"", property);
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", c);
        }
    }
    std::fprintf(stderr, "\")\n");
    std::abort();
}

}  // namespace fuzz
