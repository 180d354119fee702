// Prints fuzz/upper_case_table.h: the upper case of the installer's name comparisons (text::UpperAsFileNames,
// the system's invariant upper case) for every UTF-16 code unit taken alone, 0 to 0xFFFF, surrogates
// included, and every character beyond as its surrogate pair, so that the fuzz build, which holds a
// character in one wchar_t, compares names by the same table. A Windows program, run under Wine by
// fuzz/make_upper_case_table.sh.
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/upper_case_run.h"
#include "platform/runtime/text.h"

namespace {

using Run = fuzz::UpperCaseRun;

std::wstring Utf16(std::uint32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    return {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

// The one character of `text`: a code unit, or a surrogate pair taken together.
std::uint32_t Character(const std::wstring& text) {
    const auto unit = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint16_t>(text.at(i))); };
    if (text.size() == 1) return unit(0);
    return 0x10000 + ((unit(0) - 0xD800) << 10) + (unit(1) - 0xDC00);
}

std::vector<Run> Runs() {
    std::vector<std::int32_t> delta(0x110000);
    for (std::uint32_t c = 0; c < delta.size(); ++c) {
        const std::wstring text = Utf16(c);
        const std::wstring upper = text::UpperAsFileNames(text);
        if (upper.size() != text.size()) {
            std::fprintf(stderr, "0x%X upper-cases to another length\n", static_cast<unsigned>(c));
            std::exit(1);
        }
        delta[c] = static_cast<std::int32_t>(Character(upper)) - static_cast<std::int32_t>(c);
    }
    std::vector<Run> runs;
    for (std::uint32_t c = 0; c < delta.size(); ++c) {
        if (delta[c] == 0) continue;
        Run run{c, c, 1, delta[c]};
        // A run goes on while the next changed unit stands one (or, with the one between unchanged, two) on
        // and changes by the same amount.
        const auto extends = [&](std::uint32_t at) { return at < delta.size() && delta[at] == run.delta; };
        if (extends(c + 1)) {
            while (extends(run.last + 1)) ++run.last;
        } else if (c + 2 < delta.size() && delta[c + 1] == 0 && extends(c + 2)) {
            run.stride = 2;
            while (run.last + 2 < delta.size() && delta[run.last + 1] == 0 && extends(run.last + 2)) run.last += 2;
        }
        runs.push_back(run);
        c = run.last;
    }
    return runs;
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    const std::vector<Run> runs = Runs();
    std::printf(
        "// The installer's upper case of names (text::UpperAsFileNames: LCMapStringEx with the invariant locale\n"
        "// and LCMAP_UPPERCASE) for every UTF-16 code unit 0 to 0xFFFF taken alone, surrogates included, and\n"
        "// every character beyond as its surrogate pair, as runs of characters that change by the same amount;\n"
        "// a character in no run keeps its case. Made by fuzz/make_upper_case_table.sh (which runs\n"
        "// fuzz/make_upper_case_table.cpp under Wine); do not edit. tests/unit/case_table_test.cpp holds it\n"
        "// against the shipped function for every code unit and character.\n"
        "#pragma once\n\n"
        "#include \"upper_case_run.h\"\n\n"
        "namespace fuzz {\n\n"
        "inline constexpr UpperCaseRun kUpperCaseRuns[] = {\n");
    for (const Run& run : runs)
        std::printf("    {0x%05X, 0x%05X, %u, %d},\n", static_cast<unsigned>(run.first),
                    static_cast<unsigned>(run.last), static_cast<unsigned>(run.stride), static_cast<int>(run.delta));
    std::printf("};\n\n}  // namespace fuzz\n");
    return 0;
}
