// Starts a program with the temporary folder variables (TEMP and TMP) pointing at a folder, as a session whose
// variables name that folder would start it; Wine takes neither from the Linux side.
//   temp_folder_launcher <folder> <program> [arguments...]
// Waits for the program and exits with its exit code; 100 when it could not be started. The program runs in a
// job that ends it when this launcher ends, so a test that stops the launcher stops the program with it.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: temp_folder_launcher <folder> <program> [arguments...]\n");
        return 100;
    }
    if (!SetEnvironmentVariableA("TEMP", argv[1]) || !SetEnvironmentVariableA("TMP", argv[1])) return 100;
    // The handles close when this program ends, which is what ends the job's program with it.
    const HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) return 100;
    std::string command = std::string("\"") + argv[2] + "\"";
    for (int i = 3; i < argc; ++i) command += std::string(" ") + argv[i];
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(argv[2], command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &started))
        return 100;
    if (!AssignProcessToJobObject(job, started.hProcess) || ResumeThread(started.hThread) == static_cast<DWORD>(-1)) {
        TerminateProcess(started.hProcess, 100);
        return 100;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 100;
    GetExitCodeProcess(started.hProcess, &code);
    return static_cast<int>(code);
}
