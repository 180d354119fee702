// The installation less its pause, step by step, in one process with the program's own pages and routines:
// the program's installation run on the installation page's view, timed between the view's calls (the archive
// write, the extraction followed by the page, the archive's deletion, the INI patches, the shortcuts and the
// uninstall values), and the page change after it; beside them, in the same Wine, what each step cannot go
// below (one WriteFile of the same bytes from a plain buffer, the extraction with nobody following it, the shell
// link object's first creation, three bare shortcut saves, a page change of bare windows).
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
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "median.h"
#include "install/configure_product.h"
#include "install/ensure_folder_exists.h"
#include "install/product.h"
#include "install/run_installation.h"
#include "platform/runtime/file_write.h"
#include "platform/runtime/held_delete.h"
#include "platform/runtime/held_program.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/resource_bytes.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/text.h"
#include "platform/shell/special_folder.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "platform/skin/zip_unit.h"
#include "resources/resource_ids.h"
#include "wizard/extraction_progress.h"
#include "wizard/install_page_view.h"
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

// The folder the runs work in; the installation folder given is below it.
constexpr char kScratchParent[] = "D:\\";
constexpr char kScratchName[] = "bench-steps";
constexpr char kScratch[] = "D:\\bench-steps";
constexpr char kBareName[] = "bare";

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

// One WriteFile of the whole buffer into a new file, with nothing of ours around it.
bool PlainWrite(const std::string& path, std::span<const std::byte> bytes) {
    const OwnedFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Three shortcuts saved with nothing of ours around the shell link object.
void BareShortcuts(const std::string& folder) {
    for (const wchar_t* name : {L"\\bare1.lnk", L"\\bare2.lnk", L"\\bare3.lnk"}) {
        ComPtr<IShellLinkA> link;
        ComPtr<IPersistFile> file;
        Require(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                           link.put_void())) &&
                    SUCCEEDED(link->SetPath((folder + product::kExecutable).c_str())) &&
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

// The folder `name` in `parent` with everything in it; what the runs leave holds no read-only or dot entry.
void RemoveFolder(std::string_view parent, std::string_view name) {
    (void)held::RemoveFolder(held::Hold(parent), text::WidenPath(name));
}

void RemoveShortcutsAndValues() {
    (void)DeleteFileA((SpecialFolderPath(SpecialFolder::Desktop) + product::kDesktopShortcut.link).c_str());
    RemoveFolder(SpecialFolderPath(SpecialFolder::Programs), product::kMenuFolder);
    (void)RegDeleteTreeA(HKEY_LOCAL_MACHINE, product::kUninstallKey);
}

// The installation page's view with the pause left out, noting when each of its calls starts and ends: the
// stretches between them are the run's own steps.
class TimedView final : public InstallationView {
public:
    enum class Kind { Status, Pause, Extraction, Failure, StillOpen };
    struct Call {
        Kind kind;
        double start;
        double end;
    };

    void ShowStatus(std::string_view text) override { Timed(Kind::Status, [&] { page_.ShowStatus(text); }); }
    void Pause(int) override { Timed(Kind::Pause, [] {}); }
    int ExtractFollowingProgress(HANDLE archive, const held::Folder& folder, const std::string& folderText) override {
        int result = 0;
        Timed(Kind::Extraction, [&] { result = page_.ExtractFollowingProgress(archive, folder, folderText); });
        return result;
    }
    void ShowFailure(std::string_view text) override { Timed(Kind::Failure, [&] { page_.ShowFailure(text); }); }
    bool StillOpen() const override {
        bool open = false;
        Timed(Kind::StillOpen, [&] { open = page_.StillOpen(); });
        return open;
    }

    // The time the run spent by itself after the call, up to its next call or `runEnd`.
    double After(const Call& call, double runEnd) const {
        const auto next =
            std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.start >= call.end; });
        return (next == calls_.end() ? runEnd : next->start) - call.end;
    }
    // The view's calls of one kind, in order.
    std::vector<Call> Of(Kind kind) const {
        std::vector<Call> found;
        std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                     [&](const Call& c) { return c.kind == kind; });
        return found;
    }
    double Total(Kind kind) const {
        double total = 0;
        for (const Call& call : Of(kind)) total += call.end - call.start;
        return total;
    }

private:
    void Timed(Kind kind, const std::function<void()>& call) const {
        const double start = Now();
        call();
        calls_.push_back({kind, start, Now()});
    }

    InstallPageView page_;
    mutable std::vector<Call> calls_;
};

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
    const std::string plainCopy = std::string(kScratch) + "\\plain.zip";
    const std::string bareFolder = std::string(kScratch) + "\\" + kBareName;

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
    RemoveFolder(kScratchParent, kScratchName);
    RemoveShortcutsAndValues();
    figures.Add("folder_creation_first", Milliseconds([&] { (void)EnsureFolderExists(folder); }));
    const std::span<const std::byte> payload = runtime::ResourceBytes(IDR_PAYLOAD);
    {
        const held::Folder installation = held::Hold(folder);
        figures.Add("archive_write_first", Milliseconds([&] {
                        Require(static_cast<bool>(WriteAndHoldFile(installation, L"jurb.zip", payload)), "the write");
                    }));
    }
    const std::vector<std::byte> plain(payload.begin(), payload.end());

    // Beside the run, in turns before and after it: one write from a plain buffer, and the extraction alone and
    // with the page's handler timed, from an archive written and held as the run holds its own.
    const auto references = [&] {
        figures.Add("write_file_plain_buffer",
                    Milliseconds([&] { Require(PlainWrite(plainCopy, plain), "the plain write"); }));
        (void)DeleteFileA(plainCopy.c_str());
        (void)EnsureFolderExists(bareFolder);
        held::Folder target = held::Hold(bareFolder);
        OwnedFile held = WriteAndHoldFile(target, L"jurb.zip", payload);
        Require(static_cast<bool>(held), "the reference write");
        figures.Add("extraction_bare", Milliseconds([&] {
                        Require(ExtractArchive(kBenchWindow, kBareUnit, held.get(), target, bareFolder + "\\") == 1,
                                "the bare extraction");
                    }));
        g_handlerMilliseconds = 0;
        Require(ExtractArchive(kBenchWindow, kTimedUnit, held.get(), target, bareFolder + "\\") == 1,
                "timed extraction");
        figures.Add("progress_handler", g_handlerMilliseconds);
        held.reset();
        target = {};
        RemoveFolder(kScratch, kBareName);
    };

    for (int run = 0; run < runs; ++run) {
        RemoveFolder(kScratchParent, kScratchName);
        CreateDirectoryA(kScratch, nullptr);
        RemoveShortcutsAndValues();
        (void)EnsureFolderExists(folder);
        Require(OpenPage(InstallWindow), "the installation page");
        Pump();

        if (run % 2 == 0) references();
        TimedView view;
        const double runStart = Now();
        held::Program program;
        Require(RunInstallation(folder, view, program) == InstallationEnd::Installed, "the installation");
        const double runEnd = Now();
        // The run's four statuses: started, archive written, writing the settings, installed.
        const std::vector<TimedView::Call> statuses = view.Of(TimedView::Kind::Status);
        const std::vector<TimedView::Call> extractions = view.Of(TimedView::Kind::Extraction);
        Require(statuses.size() == 4 && extractions.size() == 1 && runStart <= statuses[0].start, "the run's calls");
        figures.Add("archive_write", view.After(statuses[0], runEnd));
        figures.Add("extraction_with_page", extractions[0].end - extractions[0].start);
        // From the extraction's end to the next status: the placed program held and compared, the archive deleted.
        figures.Add("archive_delete", view.After(extractions[0], runEnd));
        figures.Add("ini_patches", view.After(statuses[2], runEnd));
        // After "installed" come the shortcuts and the uninstall values; the values are timed alone again over
        // the ones the run wrote, and the shortcuts are the rest.
        const double uninstallValues = Milliseconds([&] { RegisterForUninstall(folder); });
        figures.Add("shortcuts", view.After(statuses[3], runEnd) - uninstallValues);
        figures.Add("uninstall_values", uninstallValues);
        figures.Add("status_writes", view.Total(TimedView::Kind::Status));
        if (run % 2) references();

        figures.Add("bare_shortcuts", Milliseconds([&] { BareShortcuts(folder); }));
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
    RemoveFolder(kScratchParent, kScratchName);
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
