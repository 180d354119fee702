// Times the extraction of one archive in turns, in one process: by ExtractArchive with a Progress handler that
// does nothing (the unit's own cost), by ExtractArchive with a page following it as the installation page
// does, and by minizip's miniunz.
//   extract_bench <archive.zip> <folder> [runs]
// Each run starts from an empty folder. Prints, on standard error, the median of each as
// name<TAB>seconds<TAB>s; miniunz's own listing goes to standard output.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "median.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/images.h"
#include "platform/skin/pages.h"
#include "platform/skin/zip_unit.h"
#include "tests/unit/support/remove_tree.h"

extern "C" int miniunz_main(int argc, char* argv[]);

namespace {

constexpr WindowId kBenchWindow{0};
constexpr ControlName kStatus{"标签EX2"};
constexpr ControlName kProgress{"进度条EX1"};
constexpr ControlName kFollowingUnit{"ZIP压缩1"};
constexpr ControlName kBareUnit{"ZIP压缩2"};

// What the installation page does with every event: the entry's path in the status line, the bar moved.
bool FollowProgress(int percent) {
    Control(kBenchWindow, kStatus).SetCaption(CurrentEntryPath());
    Control(kBenchWindow, kProgress).SetPosition(percent);
    return true;
}

bool IgnoreProgress(int) { return true; }

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Progressbar, .name = kProgress, .place = {16, 232, 592, 25}, .maximum = 100},
    {.kind = ControlKind::Label, .name = kStatus, .place = {87, 278, 520, 46}},
    {.kind = ControlKind::ZipUnit, .name = kFollowingUnit, .onProgress = FollowProgress},
    {.kind = ControlKind::ZipUnit, .name = kBareUnit, .onProgress = IgnoreProgress},
};
const WindowTemplate kTemplates[] = {{"BenchWindow", WindowSkin::A, kControls}};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Run>
double Timed(const std::string& folder, Run run) {
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    const bool ok = run();
    QueryPerformanceCounter(&end);
    if (!ok) {
        std::fprintf(stderr, "extraction failed\n");
        std::exit(1);
    }
    return Seconds(start, end);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: extract_bench <archive.zip> <folder> [runs]\n");
        return 2;
    }
    const std::string archive = argv[1];
    const std::string folder = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    if (!skin::StartGraphics() || !LoadWindowTemplates(kTemplates) || !OpenPage(kBenchWindow)) return 1;
    char here[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, here);

    std::vector<double> unit, withPage, miniunz;
    const auto timeUnit = [&] {
        unit.push_back(Timed(folder, [&] { return ExtractArchive(kBenchWindow, kBareUnit, archive, folder) == 1; }));
    };
    const auto timeWithPage = [&] {
        withPage.push_back(
            Timed(folder, [&] { return ExtractArchive(kBenchWindow, kFollowingUnit, archive, folder) == 1; }));
    };
    const auto timeMiniunz = [&] {
        miniunz.push_back(Timed(folder, [&] {
            std::string a0 = "miniunz", a1 = "-x", a2 = "-o", a3 = archive, a4 = "-d", a5 = folder;
            char* args[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
            const int result = miniunz_main(6, args);
            std::fflush(stdout);
            SetCurrentDirectoryA(here);  // miniunz changes into the folder
            return result == 0;
        }));
    };
    // The three in a turning order: an extraction that follows another pays for the disk writing back the
    // one before, and none may always be the one that does.
    const std::function<void()> turns[] = {timeUnit, timeWithPage, timeMiniunz};
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < 3; ++k) turns[(i + k) % 3]();
    RemoveTree(folder);

    std::fprintf(stderr, "extract_archive_time\t%.4f\ts\n", Median(unit));
    std::fprintf(stderr, "extract_archive_with_page_time\t%.4f\ts\n", Median(withPage));
    std::fprintf(stderr, "miniunz_time\t%.4f\ts\n", Median(miniunz));
    ReleaseTemplates();
    skin::ReleaseImages();
    skin::StopGraphics();
    return 0;
}
