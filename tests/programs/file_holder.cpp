// Another Windows program that holds a file open for reading and lets no one write it, from the moment the
// file appears, as a program reading the product's settings might.
//   file_holder <file> <seconds>
// Waits up to two minutes for the file, prints "held" once it has it, holds it for the given seconds and
// exits 0; exits 1 when the file never came.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_holder <file> <seconds>\n");
        return 100;
    }
    const ULONGLONG giveUp = GetTickCount64() + 120000;
    HANDLE file = INVALID_HANDLE_VALUE;
    while (file == INVALID_HANDLE_VALUE && GetTickCount64() < giveUp) {
        file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) Sleep(5);
    }
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
    CloseHandle(file);
    return 0;
}
