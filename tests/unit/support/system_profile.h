// The system's own profile writer, for a comparison with the installer's in-memory one.
#pragma once

#include <windows.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/ini_patch.h"

// The file `path` made with the bytes `start`, the writes made on it in order by WritePrivateProfileStringA,
// and the bytes it holds afterwards. The writer keeps the files it has seen in a cache of its own, so each call
// takes a name of its own; the cache is let go before the file is read.
inline std::string SystemProfileWrites(const std::string& path, const std::string& start,
                                       std::span<const IniItemWrite> writes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << start;
    for (const IniItemWrite& write : writes)
        EXPECT_TRUE(WritePrivateProfileStringA(write.section.c_str(), write.key.c_str(), write.value.c_str(),
                                               path.c_str()))
            << path;
    (void)WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes as text a failure message can show: printable ASCII as it is, the rest as \xNN.
inline std::string Escaped(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            constexpr char kDigits[] = "0123456789ABCDEF";
            shown += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
        }
    }
    return shown;
}
