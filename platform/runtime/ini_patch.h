// One key of a profile file, written in memory: the bytes the system's profile writer leaves in a file, made
// from the bytes it found there, with no file of its own.
#pragma once

#include <string>

struct IniItemWrite {
    std::string section;
    std::string key;
    std::string value;
};

// The profile file `bytes` after WritePrivateProfileStringA(section, key, value) on it, as the system's writer
// does it: the file is read as the code page's text (or UTF-8 or UTF-16 after their byte order mark) and parsed
// with its blanks and blank lines dropped; a value equal to the stored one leaves every byte as it was;
// otherwise the key's value is replaced, or the key is added at the end of its section, or the section at the
// end of the file, and the whole file is written anew, each line ended by CR LF. Names compare with ASCII
// letters' case ignored; the value keeps its blanks at the end, which a later write's reading drops. False
// when the text cannot be converted.
bool PatchProfile(std::string& bytes, const IniItemWrite& write);
