// The fuzz build compares names by a table of the installer's upper case (fuzz/upper_case_table.h); here it
// is held against the shipped rule, text::UpperAsFileNames, for every UTF-16 code unit taken alone
// (surrogates included: a lone one is a unit of a name like any other) and for every character beyond the
// BMP as its surrogate pair, which the fuzz build holds as one wchar_t.
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../../fuzz/upper_case_table.h"

namespace {

constexpr std::uint32_t kUnits = 0x10000;
constexpr std::uint32_t kCharacters = 0x110000;

std::uint32_t TableUpper(std::uint32_t c) { return fuzz::UpperByRuns(fuzz::kUpperCaseRuns, c); }

void AppendUtf16(std::wstring& text, std::uint32_t c) {
    if (c < kUnits) {
        text += static_cast<wchar_t>(c);
    } else {
        text += static_cast<wchar_t>(0xD800 + ((c - kUnits) >> 10));
        text += static_cast<wchar_t>(0xDC00 + ((c - kUnits) & 0x3FF));
    }
}

TEST(CaseTable, EveryCodeUnitAloneUpperCasesAsTheShippedRule) {
    for (std::uint32_t unit = 0; unit < kUnits; ++unit) {
        const std::wstring shipped = text::UpperAsFileNames(std::wstring(1, static_cast<wchar_t>(unit)));
        ASSERT_EQ(shipped.size(), 1u) << std::hex << unit;
        EXPECT_EQ(static_cast<std::uint32_t>(static_cast<std::uint16_t>(shipped[0])), TableUpper(unit))
            << "code unit 0x" << std::hex << unit;
    }
}

// A name is upper-cased character by character, whatever stands beside each: the whole BMP in one text
// gives what the table gives each unit, and every character beyond it, all in one text, what the table
// gives that character.
TEST(CaseTable, NamesUpperCaseCharacterByCharacter) {
    std::wstring bmp, expected;
    for (std::uint32_t unit = 0; unit < kUnits; ++unit) {
        AppendUtf16(bmp, unit);
        AppendUtf16(expected, TableUpper(unit));
    }
    EXPECT_TRUE(text::UpperAsFileNames(bmp) == expected);

    std::wstring beyond;
    for (std::uint32_t c = kUnits; c < kCharacters; ++c) AppendUtf16(beyond, c);
    const std::wstring upper = text::UpperAsFileNames(beyond);
    ASSERT_EQ(upper.size(), beyond.size());
    for (std::uint32_t c = kUnits; c < kCharacters; ++c) {
        std::wstring want;
        AppendUtf16(want, TableUpper(c));
        EXPECT_TRUE(upper.compare(2 * (c - kUnits), 2, want) == 0) << "character 0x" << std::hex << c;
    }
}

}  // namespace
