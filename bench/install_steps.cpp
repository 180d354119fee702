// The installation less its pause, step by step, in one process with the program's own pages and routines:
// the archive write, the extraction followed by the installation page, the INI patches, the shortcuts, the
// uninstall values and the page change; beside them, in the same Wine, what each step cannot go below (one
// WriteFile of the same bytes from a plain buffer, the extraction with nobody following it, the shell link
// object's first creation, three bare shortcut saves, a page change of bare windows).
//   install_steps <folder> [runs]
// Each run installs into an empty folder. Prints, on standard error, name<TAB>milliseconds<TAB>ms: the first
// run's figure for what happens once per process (COM and shell start-up), the median of the runs otherwise.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "median.h"
#include "install/configure_product.h"
#include "install/ensure_folder_exists.h"
#include "platform/runtime/file_write.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/resource_bytes.h"
#include "platform/runtime/runtime.h"
#include "platform/shell/special_folder.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "platform/skin/zip_unit.h"
#include "resources/resource_ids.h"
#include "tests/unit/support/remove_tree.h"
#include "wizard/extraction_progress.h"
#include "wizard/wizard_pages.h"

namespace {

double Now() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool IgnoreProgress(int) { return true; }

// The installation page's own handler, timed: what following the extraction costs, entry by entry.
double g_handlerMilliseconds = 0;
bool TimedProgress(int percent) {
    const double start = Now();
    const bool goOn = OnExtractionProgress(percent);
    g_handlerMilliseconds += Now() - start;
    return goOn;
}

// A window beside the wizard's with two ZIP units: one that nobody follows (the extraction's own cost), one
// that times the installation page's handler as it follows.
constexpr ControlName kBareUnit{"ZIP压缩1"};
constexpr ControlName kTimedUnit{"ZIP压缩2"};
constexpr ControlTemplate kBenchControls[] = {
    {.kind = ControlKind::ZipUnit, .name = kBareUnit, .onProgress = IgnoreProgress},
    {.kind = ControlKind::ZipUnit, .name = kTimedUnit, .onProgress = TimedProgress},
};
constexpr WindowId kBenchWindow{5};

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth";

double Milliseconds(const std::function<void()>& step) {
    const double start = Now();
    step();
    return Now() - start;
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void PumpUntil(const std::function<bool()>& done) {
    for (Pump(); !done(); Pump()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
}

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "install_steps: %s failed\n", what);
    std::exit(1);
}

// Three shortcuts saved with nothing of ours around the shell link object.
void BareShortcuts(const std::string& folder) {
    for (const wchar_t* name : {L"\\bare1.lnk", L"\\bare2.lnk", L"\\bare3.lnk"}) {
        ComPtr<IShellLinkA> link;
        ComPtr<IPersistFile> file;
        Require(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                           link.put_void())) &&
                    SUCCEEDED(link->SetPath((folder + "\\drovanth.exe").c_str())) &&
                    SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void())),
                "a bare shell link");
        const std::wstring path = L"D:\\bench-steps" + std::wstring(name);
        Require(SUCCEEDED(file->Save(path.c_str(), TRUE)), "a bare shortcut save");
    }
}

// A bare popup of the page's size made, shown and painted as OpenPage does, and the previous one destroyed: what
// Wine and X take for a page change with nothing of the skin in it.
HWND BarePageChange(HWND previous) {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BenchBarePage";
        return RegisterClassA(&wc) != 0;
    }();
    Require(registered, "the bare page class");
    const HWND page = CreateWindowExA(WS_EX_APPWINDOW, "BenchBarePage", "", WS_POPUP, 200, 150, kPageWidth,
                                      kPageHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    Require(page != nullptr, "a bare page");
    ShowWindow(page, SW_SHOW);
    SetForegroundWindow(page);
    UpdateWindow(page);
    if (previous) DestroyWindow(previous);
    Pump();
    return page;
}

void RemoveShortcutsAndValues() {
    RemoveTree(SpecialFolderPath(SpecialFolder::Desktop) + "\\喜鹊敲钟.lnk");
    RemoveTree(SpecialFolderPath(SpecialFolder::Programs) + "青橡喜鹊敲钟");
    (void)RegDeleteTreeA(HKEY_LOCAL_MACHINE, kUninstallKey);
}

struct Figures {
    std::vector<std::pair<std::string, std::vector<double>>> rows;
    void Add(const std::string& name, double ms) {
        for (auto& [n, values] : rows)
            if (n == name) return values.push_back(ms);
        rows.push_back({name, {ms}});
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: install_steps <folder> [runs]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string archive = folder + "\\jurb.zip";
    const std::string plainCopy = "D:\\bench-steps\\plain.zip";

    std::vector<WindowTemplate> templates(WizardTemplates().begin(), WizardTemplates().end());
    templates.push_back({"BenchWindow", WindowSkin::A, kBenchControls});
    Figures figures;

    // COM, GDI+ and the templates as the program starts them; then the first shell link object in the process.
    skin::Startup(templates);
    figures.Add("first_shell_link_object", Milliseconds([] {
                    ComPtr<IShellLinkA> link;
                    Require(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                       IID_IShellLinkA, link.put_void())),
                            "the shell link object");
                }));
    Require(OpenPage(kBenchWindow), "the bench window");

    // What the installer does once, in a process that has not done it yet: the folder creation loads dbghelp,
    // the first write reads the payload's pages of the executable.
    RemoveTree("D:\\bench-steps");
    RemoveShortcutsAndValues();
    figures.Add("folder_creation_first", Milliseconds([&] { (void)EnsureFolderExists(folder); }));
    const std::span<const std::byte> payload = runtime::ResourceBytes(IDR_PAYLOAD);
    figures.Add("archive_write_first", Milliseconds([&] { Require(WriteWholeFile(archive, payload) == 1, "the write"); }));
    // The installation's own write, which keeps the archive open against other writers until it is extracted.
    OwnedFile held;
    const auto holdArchive = [&] { Require(static_cast<bool>(held = WriteAndHoldFile(archive, payload)), "the write"); };
    const std::vector<std::byte> plain(payload.begin(), payload.end());

    for (int run = 0; run < runs; ++run) {
        RemoveTree("D:\\bench-steps");
        CreateDirectoryA("D:\\bench-steps", nullptr);
        RemoveShortcutsAndValues();
        (void)EnsureFolderExists(folder);
        Require(OpenPage(InstallWindow), "the installation page");
        Pump();

        // The two writes in turns, each into a folder without its file.
        const auto plainWrite = [&] {
            figures.Add("write_file_plain_buffer", Milliseconds([&] {
                            Require(WriteWholeFile(plainCopy, plain) == 1, "the plain write");
                        }));
            (void)DeleteFileA(plainCopy.c_str());
        };
        if (run % 2) plainWrite();
        figures.Add("archive_write", Milliseconds(holdArchive));
        if (run % 2 == 0) plainWrite();

        // The extraction alone and followed by the page, in turns, each from a fresh archive into an empty folder.
        const auto extract = [&](const char* name, WindowId window, ControlName unit) {
            figures.Add(name, Milliseconds([&] {
                            Require(ExtractArchive(window, unit, archive, folder + "\\") == 1, name);
                        }));
            held.reset();
            RemoveTree(folder);
            (void)EnsureFolderExists(folder);
            holdArchive();
        };
        const bool bareFirst = run % 2 == 0;
        extract(bareFirst ? "extraction_bare" : "extraction_with_page", bareFirst ? kBenchWindow : InstallWindow,
                bareFirst ? kBareUnit : installing::kZipUnit);
        extract(bareFirst ? "extraction_with_page" : "extraction_bare", bareFirst ? InstallWindow : kBenchWindow,
                bareFirst ? installing::kZipUnit : kBareUnit);
        g_handlerMilliseconds = 0;
        Require(ExtractArchive(kBenchWindow, kTimedUnit, archive, folder + "\\") == 1, "timed extraction");
        figures.Add("progress_handler", g_handlerMilliseconds);
        figures.Add("archive_delete", Milliseconds([&] {
                        held.reset();
                        (void)DeleteFileA(archive.c_str());
                    }));

        figures.Add("ini_patches", Milliseconds([&] { (void)WriteProductSettings(folder); }));
        figures.Add("shortcuts", Milliseconds([&] { CreateProductShortcuts(folder); }));
        figures.Add("bare_shortcuts", Milliseconds([&] { BareShortcuts(folder); }));
        figures.Add("uninstall_values", Milliseconds([&] { RegisterForUninstall(folder); }));
        figures.Add("status_writes", Milliseconds([] {
                        Control(InstallWindow, installing::kInstall).SetDisabled(true);
                        Control(InstallWindow, installing::kBack).SetDisabled(true);
                        Control(InstallWindow, installing::kHeading).SetCaption("安装信息：");
                        for (const char* status : {"正在开始安装程序......", "程序配置释放成功，正在进行解压....",
                                                   "正在写入配置文件", "安装成功！"})
                            Control(InstallWindow, installing::kStatus).SetCaption(status);
                    }));
        figures.Add("page_change", Milliseconds([] {
                        Require(OpenPage(FinishWindow), "the finish page");
                        ClosePage(InstallWindow);
                        PumpUntil([] { return !IsLoaded(InstallWindow); });
                    }));
        ClosePage(FinishWindow);
        PumpUntil([] { return !IsLoaded(FinishWindow); });
        const HWND first = BarePageChange(nullptr);
        HWND second = nullptr;
        figures.Add("bare_page_change", Milliseconds([&] { second = BarePageChange(first); }));
        DestroyWindow(second);
    }
    RemoveTree("D:\\bench-steps");
    RemoveShortcutsAndValues();

    for (const auto& [name, values] : figures.rows)
        std::fprintf(stderr, "%s\t%.1f\tms\n", name.c_str(), values.size() == 1 ? values[0] : Median(values));
    // The first run pays for loading the shell's libraries once; the installer makes its shortcuts only once.
    for (const char* once : {"shortcuts", "bare_shortcuts", "page_change"})
        for (const auto& [name, values] : figures.rows)
            if (name == once) std::fprintf(stderr, "%s_first\t%.1f\tms\n", once, values.front());
    ReleaseAllWindows();
    return 0;
}
