/*
 * Tests a folder opened once by its path with held::Hold, after which each child folder or file is
 * reached by one name relative to that handle through OpenFolder, OpenFile, Rename, Delete,
 * RemoveLink and List. Each test uses the LinkScratch helpers to build a tree of folders, files,
 * Unix links and second names, then holds a folder. It then checks by plain path, with Present and
 * ReadPath, what the held calls did or refused. The cases are: work staying in the folder first
 * opened after a link moves, refusal of links and of files with more than one name, the create
 * modes, and names that are not one plain entry.
 */
#include "platform/runtime/held_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/file_write.h"
#include "tests/unit/support/unix_links.h"

namespace {

using linktest::Present;

// Write and delete access with no sharing, created only if the name is free. A taken name fails
// with ERROR_FILE_EXISTS. The DELETE access is what lets held::Rename move this same handle later.
constexpr held::FileOpen kNewFile{GENERIC_WRITE | DELETE, 0, held::Create::New};
// Read-only with read sharing, and Create::Never, so only an entry that is already there opens.
constexpr held::FileOpen kExistingFile{GENERIC_READ, FILE_SHARE_READ, held::Create::Never};

// Reads 256 bytes at a time until ReadFile fails or reports zero bytes read, which is the end of
// the file.
std::string Read(HANDLE file) {
    std::string bytes;
    char chunk[256];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    return bytes;
}

// Opens by plain path, outside the held layer, so the result shows what is really on disk at that
// name. "(missing)" keeps a missing file apart from an empty one, which reads as "".
std::string ReadPath(const std::string& path) {
    const OwnedFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    return file ? Read(file.get()) : std::string("(missing)");
}

// Has no state of its own: every helper used below (Folder, File, Link, Retarget, HardLink, Shell,
// Path) comes from LinkScratch.
class HeldFolderTest : public linktest::LinkScratch {};

TEST_F(HeldFolderTest, WorkBelowAHeldFolderStaysWhereItWasOpenedWhenItsPathIsPointedElsewhere) {
    Folder("chosen");
    Folder("chosen\\kelvra");
    Folder("other");
    Folder("other\\kelvra");
    Link("link", "chosen");

    // The folder the user chose through a link is accepted.
    const held::Folder folder = held::Hold(Path("link"));
    ASSERT_TRUE(folder);
    const held::Folder data = held::OpenFolder(folder, L"kelvra", held::Create::Never);
    ASSERT_TRUE(data);
    // Once retargeted, the path link\kelvra would lead to other\kelvra. So the checks below only
    // pass if the work went through the handles opened before the retarget.
    Retarget("link", "other");

    OwnedFile file = held::OpenFile(data, L"config.ini", kNewFile);
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), "held", 4, &written, nullptr));
    // Renamed within the same held folder without replacing, so config.ini must not remain under
    // either name.
    ASSERT_TRUE(held::Rename(file.get(), data, L"list.ini", false));
    file.reset();
    // Reopened from folder rather than from data, to show that the outer handle still leads to
    // chosen after the retarget. IfMissing creates images there.
    const held::Folder images =
        held::OpenFolder(held::OpenFolder(folder, L"kelvra", held::Create::Never), L"images", held::Create::IfMissing);
    EXPECT_TRUE(images);

    // Read back by plain path under chosen, while other\kelvra is expected to stay empty.
    EXPECT_EQ(ReadPath(Path("chosen\\kelvra\\list.ini")), "held");
    EXPECT_TRUE(Present(Path("chosen\\kelvra\\images")));
    EXPECT_FALSE(Present(Path("chosen\\kelvra\\config.ini")));
    EXPECT_FALSE(Present(Path("other\\kelvra\\list.ini")));
    EXPECT_FALSE(Present(Path("other\\kelvra\\images")));
}

TEST_F(HeldFolderTest, NothingBelowTheHeldFolderIsReachedThroughALink) {
    Folder("outside");
    Folder("outside\\images");
    File("outside\\config.ini", "outside");
    Folder("chosen");
    Folder("chosen\\kelvra");
    // Link targets are Unix paths relative to the link's own folder, so ../outside leads from
    // chosen to the scratch folder's outside.
    Link("chosen\\linked", "../outside");
    Link("chosen\\kelvra\\images", "../../outside/images");
    Link("chosen\\kelvra\\config.ini", "../../outside/config.ini");
    const held::Folder folder = held::Hold(Path("chosen"));
    ASSERT_TRUE(folder);

    // Every create mode must refuse the folder link, and no mode may make a folder through it.
    for (const held::Create create : {held::Create::Never, held::Create::IfMissing, held::Create::New}) {
        EXPECT_FALSE(held::OpenFolder(folder, L"linked", create)) << static_cast<int>(create);
        // For "linked" the outer open already fails, so the inner call receives an empty
        // held::Folder and must fail too. For "kelvra" the outer open succeeds, and its images
        // entry is the link.
        for (const wchar_t* above : {L"linked", L"kelvra"})
            EXPECT_FALSE(held::OpenFolder(held::OpenFolder(folder, above, create), L"images", create))
                << above << " " << static_cast<int>(create);
    }
    const held::Folder data = held::OpenFolder(folder, L"kelvra", held::Create::Never);
    ASSERT_TRUE(data);
    EXPECT_FALSE(held::OpenFile(data, L"config.ini", kExistingFile));
    EXPECT_FALSE(held::OpenFile(data, L"config.ini", {GENERIC_WRITE, 0, held::Create::Truncate}));
    EXPECT_FALSE(held::OpenFile(data, L"config.ini", {GENERIC_WRITE, 0, held::Create::IfMissing}));
    EXPECT_FALSE(held::OpenFile(data, L"config.ini", kNewFile));
    // Checked right after the call, since any later call may change the last error. With
    // Create::New the link's name counts as taken.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

    // Wine cannot open a Unix link as itself, so it is left where it is, and so is what it leads to.
    EXPECT_FALSE(held::RemoveLink(folder, L"linked"));
    EXPECT_TRUE(Present(Path("chosen\\linked")));
    EXPECT_EQ(ReadPath(Path("outside\\config.ini")), "outside");
    EXPECT_TRUE(Present(Path("outside\\images")));

    // Listing reports the entry itself: the image link carries FILE_ATTRIBUTE_REPARSE_POINT and
    // config.ini does not. The callback returns true to keep going.
    std::map<std::wstring, bool> links;
    ASSERT_TRUE(held::List(data, [&](const held::Listed& entry) {
        links[entry.name] = (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        return true;
    }));
    EXPECT_EQ(links, (std::map<std::wstring, bool>{{L"config.ini", false}, {L"images", true}}));
}

// Under Wine a link opens as what it leads to; these read like the folder's own entry by their final path's
// text when compared loosely: a sibling whose Unix name holds a "\" reads as the child of that name, and one
// that differs in case alone reads the same. A link that leads nowhere is missing to open.
TEST_F(HeldFolderTest, OnlyTheFoldersOwnEntryOfTheNameIsTakenAndNothingIsMadeThroughALink) {
    Folder("outside");
    // 'chosen\kelvra' is a sibling of chosen whose one Unix name holds a backslash. chosen/kelvra
    // and chosen/notes.txt link into it, images and config.ini link to names differing only in
    // case, and list.ini and sounds link to targets that do not exist.
    Shell("mkdir chosen 'chosen\\kelvra' chosen/IMAGES chosen/Sub && echo sibling > 'chosen\\kelvra/notes.txt' && "
          "echo upper > chosen/CONFIG.INI && echo plain > chosen/plain.txt && "
          "ln -s '../chosen\\kelvra' chosen/kelvra && ln -s '../chosen\\kelvra/notes.txt' chosen/notes.txt && "
          "ln -s IMAGES chosen/images && ln -s CONFIG.INI chosen/config.ini && "
          "ln -s ../outside/list.ini chosen/list.ini && ln -s ../outside/sounds chosen/sounds");
    const held::Folder folder = held::Hold(Path("chosen"));
    ASSERT_TRUE(folder);

    struct LinkCase {
        const wchar_t* name;
        bool folder;
    };
    // The folder flag chooses whether the name is tried with OpenFolder or with OpenFile.
    const LinkCase cases[] = {
        {L"kelvra", true},     {L"notes.txt", false}, {L"images", true},
        {L"config.ini", false}, {L"list.ini", false},  {L"sounds", true},
    };
    for (const LinkCase& c : cases) {
        const held::Create creates[] = {held::Create::Never, held::Create::IfMissing, held::Create::Truncate};
        for (const held::Create create : creates) {
            // Truncate is tried with OpenFile only.
            if (c.folder && create == held::Create::Truncate) continue;
            if (c.folder)
                EXPECT_FALSE(held::OpenFolder(folder, c.name, create)) << c.name << " " << static_cast<int>(create);
            else
                EXPECT_FALSE(held::OpenFile(folder, c.name, {GENERIC_WRITE, 0, create}))
                    << c.name << " " << static_cast<int>(create);
            // For the modes that could create, the refusal must carry ERROR_CANT_ACCESS_FILE. With
            // Never only the failure is checked.
            if (create != held::Create::Never) {
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANT_ACCESS_FILE)) << c.name;
            }
        }
    }
    // No creating mode may have made the missing targets through the links.
    EXPECT_FALSE(Present(Path("outside\\list.ini")));
    EXPECT_FALSE(Present(Path("outside\\sounds")));
    // The targets that differ in case keep what echo wrote, with its "\n".
    EXPECT_EQ(ReadPath(Path("chosen\\CONFIG.INI")), "upper\n");
    EXPECT_EQ(ReadPath(Path("chosen\\kelvra\\notes.txt")), "sibling\n");

    // The folder's own entries are taken by any case of their names, and known by the name the folder gives them.
    const held::Folder sub = held::OpenFolder(folder, L"SUB", held::Create::Never);
    ASSERT_TRUE(sub);
    // FinalPath gives the name as the folder stores it, "Sub", not the "SUB" that was asked for.
    EXPECT_EQ(sub.FinalPath(), folder.FinalPath() + L"\\Sub");
    EXPECT_TRUE(held::OpenFile(folder, L"PLAIN.TXT", kExistingFile));
    EXPECT_TRUE(held::OpenFile(sub, L"made.txt", {GENERIC_WRITE, 0, held::Create::IfMissing}));
    EXPECT_TRUE(Present(Path("chosen\\Sub\\made.txt")));
}

// A second name is any user's to make on Windows, for a file only administrators may write: writing, reading
// or emptying the product's file of that name would reach the other.
TEST_F(HeldFolderTest, AFileOfMoreThanOneNameIsRefusedAndTheOtherNamesFileStaysAsItWas) {
    // A name plus one way of opening it, so each kind of access is tried on a file that has a
    // second name.
    struct HardLinkCase {
        const char* name;
        std::function<OwnedFile(const held::Folder&, const std::wstring& name)> open;
    };
    static constexpr char kPayload[] = "payload";
    const HardLinkCase cases[] = {
        {"jurb.zip",
         [](const held::Folder& f, const std::wstring& name) {
             // sizeof minus one leaves out the string's terminating NUL.
             return WriteAndHoldFile(f, name, std::as_bytes(std::span(kPayload, sizeof kPayload - 1)));
         }},
        {"config.ini",
         [](const held::Folder& f, const std::wstring& name) {
             return held::OpenFile(f, name, {GENERIC_READ | GENERIC_WRITE, 0, held::Create::IfMissing});
         }},
        {"list.ini",
         [](const held::Folder& f, const std::wstring& name) { return held::OpenFile(f, name, kExistingFile); }},
        {"drovanth.exe",
         [](const held::Folder& f, const std::wstring& name) {
             // Access to the attributes alone is refused as well.
             return held::OpenFile(f, name, {FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, held::Create::Never});
         }},
    };
    Folder("chosen");
    Folder("outside");
    for (const HardLinkCase& c : cases) {
        // The file is made under outside first, and its second name is then given to it inside
        // chosen.
        File(std::string("outside\\") + c.name, "outside");
        HardLink(std::string("chosen\\") + c.name, std::string("outside\\") + c.name);
    }
    const held::Folder folder = held::Hold(Path("chosen"));
    ASSERT_TRUE(folder);
    for (const HardLinkCase& c : cases) {
        const std::string name = c.name;
        // The names are ASCII, so widening each byte gives the same wide name.
        EXPECT_FALSE(c.open(folder, std::wstring(name.begin(), name.end()))) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANT_ACCESS_FILE)) << c.name;
        // The outside file still reads "outside", so no write or emptying reached it through the
        // second name.
        EXPECT_EQ(ReadPath(Path("outside\\" + name)), "outside") << c.name;
    }
}

TEST_F(HeldFolderTest, FilesAreCreatedEmptiedRenamedAndDeletedByTheirHandles) {
    Folder("chosen");
    File("chosen\\jurb.zip", "an earlier run's archive");
    File("chosen\\old.txt", "old");
    const held::Folder folder = held::Hold(Path("chosen"));
    ASSERT_TRUE(folder);

    {
        // Truncate empties an existing file. The block closes both handles before anything is read
        // back by path.
        const OwnedFile emptied =
            held::OpenFile(folder, L"jurb.zip", {GENERIC_WRITE, FILE_SHARE_READ, held::Create::Truncate});
        ASSERT_TRUE(emptied);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(emptied.get(), "new", 3, &written, nullptr));
        // Truncate also creates a missing file, which is left empty.
        const OwnedFile made =
            held::OpenFile(folder, L"made.txt", {GENERIC_WRITE, FILE_SHARE_READ, held::Create::Truncate});
        ASSERT_TRUE(made);
    }
    EXPECT_EQ(ReadPath(Path("chosen\\jurb.zip")), "new");
    EXPECT_EQ(ReadPath(Path("chosen\\made.txt")), "");

    {
        const OwnedFile file = held::OpenFile(folder, L"new.txt", kNewFile);
        ASSERT_TRUE(file);
        // Without replacing, the rename onto the existing old.txt fails. With replacing it
        // succeeds, so old.txt now holds new.txt's empty contents.
        EXPECT_FALSE(held::Rename(file.get(), folder, L"old.txt", false));
        EXPECT_TRUE(held::Rename(file.get(), folder, L"old.txt", true));
    }
    EXPECT_EQ(ReadPath(Path("chosen\\old.txt")), "");
    EXPECT_FALSE(Present(Path("chosen\\new.txt")));

    {
        // DELETE access is what lets held::Delete remove the file through this handle.
        const OwnedFile file = held::OpenFile(folder, L"old.txt", {DELETE, 0, held::Create::Never});
        ASSERT_TRUE(file);
        EXPECT_TRUE(held::Delete(file.get()));
        // The extra DELETE access asked for here lets the new folder's own handle delete it.
        const held::Folder sub = held::OpenFolder(folder, L"sub", held::Create::New, DELETE);
        ASSERT_TRUE(sub);
        EXPECT_TRUE(held::Delete(sub.handle()));
    }
    EXPECT_FALSE(Present(Path("chosen\\old.txt")));
    EXPECT_FALSE(Present(Path("chosen\\sub")));
}

TEST_F(HeldFolderTest, AHeldFolderCannotBeRenamedOrDeletedByOthers) {
    Folder("chosen");
    Folder("chosen\\kelvra");
    {
        const held::Folder folder = held::Hold(Path("chosen"));
        ASSERT_TRUE(folder);
        const held::Folder data = held::OpenFolder(folder, L"kelvra", held::Create::Never);
        ASSERT_TRUE(data);
        // While both handles are open, neither folder can be moved or removed by path.
        EXPECT_FALSE(MoveFileA(Path("chosen").c_str(), Path("moved").c_str()));
        EXPECT_FALSE(MoveFileA(Path("chosen\\kelvra").c_str(), Path("chosen\\moved").c_str()));
        EXPECT_FALSE(RemoveDirectoryA(Path("chosen\\kelvra").c_str()));
    }
    // Once the handles are closed at the end of the block, the same move succeeds.
    EXPECT_TRUE(MoveFileA(Path("chosen").c_str(), Path("moved").c_str()));
}

TEST_F(HeldFolderTest, OnlyOneNameIsTakenAtATime) {
    Folder("chosen");
    Folder("chosen\\kelvra");
    File("chosen\\kelvra\\config.ini");
    const held::Folder folder = held::Hold(Path("chosen"));
    ASSERT_TRUE(folder);
    // Each name is refused: empty, ".", "..", either separator, a stream suffix, and a drive.
    for (const wchar_t* name : {L"", L".", L"..", L"kelvra\\config.ini", L"kelvra/config.ini", L"kelvra:stream",
                                L"C:"}) {
        EXPECT_FALSE(held::OpenFolder(folder, name, held::Create::IfMissing)) << name;
        EXPECT_FALSE(held::OpenFile(folder, name, kExistingFile)) << name;
    }
    // Hold takes only an existing folder: a file or a missing path gives an empty result.
    EXPECT_FALSE(held::Hold(Path("chosen\\kelvra\\config.ini")));
    EXPECT_FALSE(held::Hold(Path("missing")));
}

}  // namespace
