// Loads libraries by bare name the ordinary way, so the planting test can show that a planted DLL is
// taken when a program does not restrict its DLL search.
#include <windows.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) LoadLibraryA(argv[i]);
    return 0;
}
