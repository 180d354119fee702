// Upper case by a table of runs (fuzz/upper_case_table.h), the form in which the fuzz build and its proof
// hold the installer's case rule.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace fuzz {

// Characters first to last, every stride-th of them, upper-cased by adding delta.
struct UpperCaseRun {
    std::uint32_t first, last, stride;
    std::int32_t delta;
};

// The upper case of one character (a UTF-16 code unit, or a character beyond the BMP whole) by `runs`
// (sorted, not overlapping).
constexpr std::uint32_t UpperByRuns(std::span<const UpperCaseRun> runs, std::uint32_t c) {
    const auto run = std::upper_bound(runs.begin(), runs.end(), c,
                                      [](std::uint32_t unit, const UpperCaseRun& r) { return unit < r.first; });
    if (run == runs.begin()) return c;
    const UpperCaseRun& r = *(run - 1);
    if (c > r.last || (c - r.first) % r.stride != 0) return c;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(c) + r.delta);
}

}  // namespace fuzz
