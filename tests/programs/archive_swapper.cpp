// Another Windows program going for the installer's archive during its pause, as a user without the
// installer's rights would: write into it, truncate it, move another file over it, rename it away, delete
// it; each success puts the replacement archive in its place.
//   archive_swapper <archive> <replacement>
// Prints one line per attempt and exits with the number of attempts that succeeded.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Reads in 64 KiB chunks until ReadFile fails or returns nothing; a path that cannot be opened
// gives an empty string, so every attempt then writes zero bytes.
std::string ReadAll(const char* path) {
    std::string bytes;
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// Closes the handle on every path; SetEndOfFile cuts off whatever lay past the written bytes, so a
// longer file ends up holding exactly the replacement.
bool WriteInto(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

// Shares read, write and delete, so a refusal comes only from how others hold the file, not from
// this handle.
bool Open(const std::string& path, DWORD disposition, const std::string& bytes) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && WriteInto(file, bytes);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: archive_swapper <archive> <replacement>\n");
        return 100;
    }
    const std::string archive = argv[1];
    const std::string replacement = ReadAll(argv[2]);
    // For d\a.zip these are d\a.zip.new and d\a.zip.old.
    const std::string beside = archive + ".new";
    const std::string away = archive + ".old";

    struct Attempt {
        const char* name;
        bool (*run)(const std::string& archive, const std::string& beside, const std::string& away,
                    const std::string& bytes);
    };
    // They run in this order against the same path, so each attempt meets whatever the ones before
    // it left, such as a replacement already in place.
    const Attempt attempts[] = {
        {"write", [](const std::string& a, const std::string&, const std::string&, const std::string& b) {
             return Open(a, OPEN_EXISTING, b);
         }},
        {"truncate", [](const std::string& a, const std::string&, const std::string&, const std::string& b) {
             return Open(a, CREATE_ALWAYS, b);
         }},
        {"replace", [](const std::string& a, const std::string& n, const std::string&, const std::string& b) {
             if (!Open(n, CREATE_ALWAYS, b)) return false;
             const bool moved = MoveFileExA(n.c_str(), a.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
             // Removes the copy when the move failed; after a successful move that name is gone
             // and this delete simply fails.
             DeleteFileA(n.c_str());
             return moved;
         }},
        {"rename", [](const std::string& a, const std::string&, const std::string& o, const std::string& b) {
             // CREATE_NEW refuses when anything has reappeared at the archive's path between the
             // move and the create.
             return MoveFileA(a.c_str(), o.c_str()) && Open(a, CREATE_NEW, b);
         }},
        {"delete", [](const std::string& a, const std::string&, const std::string&, const std::string& b) {
             return DeleteFileA(a.c_str()) && Open(a, CREATE_NEW, b);
         }},
    };
    int succeeded = 0;
    for (const Attempt& attempt : attempts) {
        const bool done = attempt.run(archive, beside, away, replacement);
        // Read straight after the attempt, before printf can change the thread's last error.
        const DWORD error = done ? 0 : GetLastError();
        std::printf("%s: %s (%lu)\n", attempt.name, done ? "succeeded" : "refused", error);
        succeeded += done ? 1 : 0;
    }
    // From 0 to 5, apart from the usage error's 100.
    return succeeded;
}
