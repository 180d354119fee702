// Another Windows program going for the installed program while the finish page shows, as a user without the
// installer's rights would, to have the installer start its own program in its place:
//   program_swapper replace <program> <impostor>
//     puts a copy of the impostor beside the program and moves it over the program;
//   program_swapper rename <folder> <program> <impostor>
//     renames the folder (the program's own or one above it) away, then makes the program's path anew with a
//     copy of the impostor at its end.
// Prints what happened; exits 0 when the attempt was refused, 1 when the impostor stands at the program's path.
// Started without arguments, as the installer would start a program, it is the impostor: it appends
// "impostor", a tab and its command line to the file DROVANTH_START_LOG names, and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void AppendImpostorLine() {
    char log[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("DROVANTH_START_LOG", log, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string line = std::string("impostor\t") + GetCommandLineA() + "\r\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

bool Report(const char* what, bool done) {
    std::printf("%s: %s (%lu)\n", what, done ? "succeeded" : "refused", done ? 0UL : GetLastError());
    return done;
}

bool Replace(const std::string& program, const std::string& impostor) {
    const std::string beside = program + ".new";
    if (!Report("copy beside", CopyFileA(impostor.c_str(), beside.c_str(), FALSE) != 0)) return false;
    const bool moved = Report("replace", MoveFileExA(beside.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING) != 0);
    if (!moved) DeleteFileA(beside.c_str());
    return moved;
}

bool RenameAndRemake(const std::string& folder, const std::string& program, const std::string& impostor) {
    if (!Report("rename", MoveFileA(folder.c_str(), (folder + ".away").c_str()) != 0)) return false;
    for (std::size_t at = program.find('\\', folder.size()); at != std::string::npos;
         at = program.find('\\', at + 1))
        CreateDirectoryA(program.substr(0, at).c_str(), nullptr);
    return Report("remake", CopyFileA(impostor.c_str(), program.c_str(), FALSE) != 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 1) {
        AppendImpostorLine();
        return 0;
    }
    bool swapped = false;
    if (argc == 4 && std::strcmp(argv[1], "replace") == 0) {
        swapped = Replace(argv[2], argv[3]);
    } else if (argc == 5 && std::strcmp(argv[1], "rename") == 0) {
        swapped = RenameAndRemake(argv[2], argv[3], argv[4]);
    } else {
        std::fprintf(stderr, "usage: program_swapper replace <program> <impostor>\n"
                             "       program_swapper rename <folder> <program> <impostor>\n");
        return 100;
    }
    std::fflush(stdout);
    return swapped ? 1 : 0;
}
