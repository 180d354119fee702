#include "platform/runtime/ini_write.h"

#include <windows.h>

#include <string>

#include "platform/runtime/owned.h"

namespace {

// Profile files are small; anything larger is not one.
constexpr LONGLONG kLargestProfile = 16 * 1024 * 1024;

bool ReadWhole(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestProfile) return false;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, &at) || got == 0)
            return false;
        done += got;
    }
    return true;
}

bool WriteWhole(HANDLE file, const std::string& bytes) {
    OVERLAPPED at{};
    DWORD written = 0;
    if (!bytes.empty() &&
        (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at) || written != bytes.size()))
        return false;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(bytes.size());
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

// A new file of the program's own temporary folder, which other users cannot reach, removed when it goes.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::string& bytes) {
        char folder[MAX_PATH + 1];
        char name[MAX_PATH];
        const DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length > MAX_PATH || !GetTempFileNameA(folder, "ini", 0, name)) return;
        path_ = name;
        OwnedFile file(CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_TEMPORARY, nullptr));
        made_ = file && WriteWhole(file.get(), bytes) && file.close();
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    ~PrivateCopy() {
        if (!path_.empty()) (void)DeleteFileA(path_.c_str());
    }

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }
    // What the profile functions made of it. They may keep a file in a cache of their own; it is let go
    // first, so the bytes are all on disk and a later copy of the same name is not taken for this one.
    bool Read(std::string& bytes) const {
        (void)WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
        const OwnedFile file(CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        return file && ReadWhole(file.get(), bytes);
    }

private:
    std::string path_;
    bool made_ = false;
};

}  // namespace

bool WriteIniItem(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
    return WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                      std::string(value).c_str(), std::string(file).c_str()) != 0;
}

bool WriteIniItems(HANDLE file, std::span<const IniItemWrite> writes) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) return false;
    const PrivateCopy copy(bytes);
    if (!copy.Made()) return false;
    bool all = true;
    for (const IniItemWrite& write : writes) all = WriteIniItem(copy.Path(), write.section, write.key, write.value) && all;
    return copy.Read(bytes) && WriteWhole(file, bytes) && all;
}
