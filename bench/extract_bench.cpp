// Times the extraction of one archive in turns, in one process: by ExtractArchive with a Progress handler that
// does nothing (the unit's own cost), by ExtractArchive with a page following it as the installation page
// does, and by minizip's miniunz. Then the cost of one entry: an archive of many small entries made here,
// extracted by ExtractArchive, against a loop that makes the same folders and files with plain create and
// write calls.
//   extract_bench <archive.zip> <folder> [runs]
// Each run starts from an empty folder. Prints, on standard error, the median of each as
// name<TAB>seconds<TAB>s; miniunz's own listing goes to standard output.
#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "median.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/images.h"
#include "platform/skin/pages.h"
#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"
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

// The unit's extraction as the installation makes it, timed with the archive's opening and the folder's hold:
// the archive read through a handle held open, into the folder held.
bool UnitExtracts(ControlName unit, const std::string& archive, const std::string& folder) {
    const held::Folder target = held::Hold(folder);
    const OwnedFile file(CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    return ExtractArchive(kBenchWindow, unit, file.get(), target, folder) == 1;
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

// The many-entry archive: folders of small files, each folder's directory entry ahead of its files.
constexpr int kManyFolders = 20;
constexpr int kFilesPerFolder = 99;
constexpr int kManyEntries = kManyFolders * (1 + kFilesPerFolder);
constexpr std::size_t kSmallFile = 1024;

std::vector<std::string> ManyEntryNames() {
    std::vector<std::string> names;
    for (int folder = 0; folder < kManyFolders; ++folder) {
        const std::string name = "folder" + std::to_string(folder) + "/";
        names.push_back(name);
        for (int file = 0; file < kFilesPerFolder; ++file) names.push_back(name + "file" + std::to_string(file) + ".dat");
    }
    return names;
}

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Stored entries, their records in archive order; every file holds the same bytes.
std::string ManyEntryArchive(const std::string& data) {
    const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    std::string zip, central;
    for (const std::string& name : ManyEntryNames()) {
        const bool folder = name.back() == '/';
        const std::uint32_t size = folder ? 0 : static_cast<std::uint32_t>(data.size());
        const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        const auto common = [&](std::string& out) {
            Put(out, 20, 2), Put(out, 0, 2), Put(out, 0, 2), Put(out, 0x5000, 2), Put(out, 0x5A21, 2);
            Put(out, folder ? 0 : crc, 4), Put(out, size, 4), Put(out, size, 4);
            Put(out, static_cast<std::uint32_t>(name.size()), 2), Put(out, 0, 2);
        };
        Put(zip, 0x04034B50, 4), common(zip), zip += name;
        if (!folder) zip += data;
        Put(central, 0x02014B50, 4), Put(central, 20, 2), common(central);
        Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 2), Put(central, folder ? 0x10 : 0x20, 4);
        Put(central, offset, 4), central += name;
    }
    const std::uint32_t centralOffset = static_cast<std::uint32_t>(zip.size());
    zip += central;
    Put(zip, 0x06054B50, 4), Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, kManyEntries, 2), Put(zip, kManyEntries, 2);
    Put(zip, static_cast<std::uint32_t>(central.size()), 4), Put(zip, centralOffset, 4), Put(zip, 0, 2);
    return zip;
}

// What the extraction must do at the least for the same entries: each folder made, each file created, written
// and closed.
bool PlainCreateAndWrite(const std::string& folder, const std::string& data) {
    for (const std::string& name : ManyEntryNames()) {
        std::string path = folder + "\\" + name;
        std::replace(path.begin(), path.end(), '/', '\\');
        if (name.back() == '/') {
            if (!CreateDirectoryA(path.c_str(), nullptr)) return false;
            continue;
        }
        const OwnedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file || !WriteFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr)) return false;
    }
    return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    const OwnedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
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
        unit.push_back(Timed(folder, [&] { return UnitExtracts(kBareUnit, archive, folder); }));
    };
    const auto timeWithPage = [&] {
        withPage.push_back(Timed(folder, [&] { return UnitExtracts(kFollowingUnit, archive, folder); }));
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

    // The many-entry archive beside the folder, and the two ways of making its entries, in turns.
    const std::string data(kSmallFile, 'x');
    const std::string many = folder + "-many.zip";
    if (!WriteWhole(many, ManyEntryArchive(data))) return 1;
    std::vector<double> manyUnit, plain;
    const auto timeMany = [&] {
        manyUnit.push_back(Timed(folder, [&] { return UnitExtracts(kBareUnit, many, folder); }));
    };
    const auto timePlain = [&] { plain.push_back(Timed(folder, [&] { return PlainCreateAndWrite(folder, data); })); };
    const std::function<void()> pair[] = {timeMany, timePlain};
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < 2; ++k) pair[(i + k) % 2]();
    RemoveTree(folder);
    (void)DeleteFileA(many.c_str());

    std::fprintf(stderr, "extract_archive_time\t%.4f\ts\n", Median(unit));
    std::fprintf(stderr, "extract_archive_with_page_time\t%.4f\ts\n", Median(withPage));
    std::fprintf(stderr, "miniunz_time\t%.4f\ts\n", Median(miniunz));
    std::fprintf(stderr, "many_entries_extract_per_entry\t%.1f\tus\n", Median(manyUnit) / kManyEntries * 1e6);
    std::fprintf(stderr, "many_entries_plain_per_entry\t%.1f\tus\n", Median(plain) / kManyEntries * 1e6);
    ReleaseTemplates();
    skin::ReleaseImages();
    skin::StopGraphics();
    return 0;
}
