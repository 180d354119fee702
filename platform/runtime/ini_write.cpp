#include "platform/runtime/ini_write.h"

#include <windows.h>

#include <string>

bool WriteIniItem(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
    return WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                      std::string(value).c_str(), std::string(file).c_str()) != 0;
}
