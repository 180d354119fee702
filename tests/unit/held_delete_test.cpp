#include "platform/runtime/held_delete.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/support/unix_links.h"

namespace {

using linktest::Present;

// Below each case's own folder: "x\" a folder, "!x" a read-only file, "x -> target" a link (its target a Unix
// path relative to the link's folder), "x => target" a second name of the file `target` (below the case's
// folder), "$x" a file made from the Linux side at the Unix path `x` (its names may hold a "\"), anything
// else a file. Every case also gets "outside", a folder beside the product's that no deletion may reach.
const std::vector<std::string> kOutside = {"outside\\", "outside\\notes.txt", "outside\\photos\\",
                                           "outside\\photos\\photo.png", "outside\\empty\\"};

class HeldDeleteTest : public linktest::LinkScratch {
protected:
    // Makes the case's entries and holds its "product" folder, as the clean-up holds the chosen folder.
    held::Folder Make(const std::string& name, const std::vector<std::string>& entries) {
        Folder(name);
        Folder(name + "\\product");
        for (const std::vector<std::string>* list : {&kOutside, &entries})
            for (const std::string& entry : *list) Make(name + "\\", entry);
        return held::Hold(Path(name + "\\product"));
    }
    void ExpectOutsideUntouched(const std::string& name) const {
        for (const std::string& entry : kOutside)
            EXPECT_TRUE(Present(Path(name + "\\" + entry))) << name << ": " << entry;
    }

private:
    void Make(const std::string& base, const std::string& entry) const {
        if (const std::size_t arrow = entry.find(" -> "); arrow != std::string::npos)
            Link(base + entry.substr(0, arrow), entry.substr(arrow + 4));
        else if (const std::size_t second = entry.find(" => "); second != std::string::npos)
            HardLink(base + entry.substr(0, second), base + entry.substr(second + 4));
        else if (entry.starts_with('$'))
            UnixFile(base.substr(0, base.size() - 1) + "/" + entry.substr(1));
        else if (entry.ends_with('\\'))
            Folder(base + entry.substr(0, entry.size() - 1));
        else if (entry.starts_with('!'))
            ReadOnly(base + entry.substr(1));
        else
            File(base + entry);
    }
    void UnixFile(const std::string& unixPath) const {
        Shell("mkdir -p '" + unixPath.substr(0, unixPath.rfind('/')) + "' && echo x > '" + unixPath + "'");
    }
    void ReadOnly(const std::string& relative) const {
        File(relative);
        SetFileAttributesA(Path(relative).c_str(), FILE_ATTRIBUTE_READONLY);
    }
};

struct DeleteCase {
    std::string name;
    std::vector<std::string> entries;
    bool removed;
    std::vector<std::string> kept, gone;
};

TEST_F(HeldDeleteTest, TheDataFolderIsEmptiedAndRemovedAsItselfAndNoLinkIsFollowed) {
    const DeleteCase cases[] = {
        {"tree",
         {"product\\kelvra\\", "product\\kelvra\\config.ini", "product\\kelvra\\images\\",
          "product\\kelvra\\images\\logo.png", "product\\kelvra\\themes\\", "product\\kelvra\\themes\\red\\",
          "product\\kelvra\\themes\\red\\back.png"},
         true,
         {"product"},
         {"product\\kelvra"}},
        {"dotted-and-read-only",
         {"product\\kelvra\\", "product\\kelvra\\list.ini", "product\\kelvra\\.keep", "product\\kelvra\\.cache\\",
          "product\\kelvra\\.cache\\state", "product\\kelvra\\sounds\\", "!product\\kelvra\\sounds\\draw.wav",
          "product\\kelvra\\sounds\\win.wav", "product\\kelvra\\images\\", "product\\kelvra\\images\\logo.png"},
         false,
         {"product\\kelvra\\.keep", "product\\kelvra\\.cache\\state", "product\\kelvra\\sounds\\draw.wav"},
         {"product\\kelvra\\sounds\\win.wav", "product\\kelvra\\images", "product\\kelvra\\list.ini"}},
        // Wine lists a link to a file as a plain file, and deleting it by name deletes what it leads to.
        {"links-inside",
         {"product\\kelvra\\", "product\\kelvra\\list.ini", "product\\kelvra\\photos -> ../../outside/photos",
          "product\\kelvra\\empty -> ../../outside/empty", "product\\kelvra\\notes.txt -> ../../outside/notes.txt"},
         false,
         {},
         {"product\\kelvra\\list.ini"}},
        // Wine removes an empty folder that a link leads to when the link is removed by name.
        {"linked-to-an-empty-folder", {"product\\kelvra -> ../outside/empty"}, false, {}, {}},
        {"linked-to-a-full-folder", {"product\\kelvra -> ../outside"}, false, {}, {}},
        {"a-file", {"product\\kelvra"}, false, {"product\\kelvra"}, {}},
        // A second name of a file elsewhere is left, as a link is.
        {"hard-linked-inside",
         {"product\\kelvra\\", "product\\kelvra\\list.ini", "product\\kelvra\\notes.txt => outside\\notes.txt"},
         false,
         {"product\\kelvra\\notes.txt"},
         {"product\\kelvra\\list.ini"}},
        // Under Wine these read as the product's own entry by their final path's text: a sibling whose Unix name
        // holds a "\", and a sibling whose name differs in case alone.
        {"linked-to-a-sibling-named-with-a-backslash",
         {"$product\\kelvra/notes.txt", "product\\kelvra -> ../product\\kelvra"},
         false,
         {"product\\kelvra\\notes.txt"},
         {}},
        {"linked-by-case",
         {"product\\KELVRA\\", "product\\KELVRA\\list.ini", "product\\kelvra -> KELVRA"},
         false,
         {"product\\KELVRA\\list.ini"},
         {}},
        {"missing", {}, false, {"product"}, {}},
    };
    for (const DeleteCase& c : cases) {
        const held::Folder product = Make(c.name, c.entries);
        ASSERT_TRUE(product) << c.name;
        EXPECT_EQ(held::RemoveFolder(product, L"kelvra"), c.removed) << c.name;
        ExpectOutsideUntouched(c.name);
        for (const std::string& kept : c.kept) EXPECT_TRUE(Present(Path(c.name + "\\" + kept))) << c.name << ": " << kept;
        for (const std::string& gone : c.gone) EXPECT_FALSE(Present(Path(c.name + "\\" + gone))) << c.name << ": " << gone;
    }
}

TEST_F(HeldDeleteTest, AFileIsDeletedAsItselfAndAFolderOrAReadOnlyFileOfThatNameStays) {
    const held::Folder product =
        Make("files", {"product\\drovanth.exe", "product\\Tessalink.dll\\", "!product\\Uninstall.exe",
                       "product\\linked.dll -> ../outside/notes.txt", "product\\second.dll => outside\\notes.txt"});
    ASSERT_TRUE(product);
    struct FileCase {
        const wchar_t* name;
        bool exists, deleted;
    };
    const FileCase cases[] = {
        {L"drovanth.exe", true, true},   {L"Tessalink.dll", true, false}, {L"Uninstall.exe", true, false},
        {L"linked.dll", true, false},    {L"second.dll", true, false},    {L"missing.dll", false, false},
    };
    EXPECT_TRUE(held::Exists(product, L"DROVANTH.EXE"));
    // A folder typed with its trailing "\" is held all the same.
    EXPECT_TRUE(held::Exists(held::Hold(Path("files\\product\\")), L"drovanth.exe"));
    for (const FileCase& c : cases) EXPECT_EQ(held::Exists(product, c.name), c.exists) << c.name;
    for (const FileCase& c : cases) EXPECT_EQ(held::RemoveFile(product, c.name), c.deleted) << c.name;
    EXPECT_FALSE(Present(Path("files\\product\\drovanth.exe")));
    EXPECT_TRUE(Present(Path("files\\product\\Tessalink.dll")));
    EXPECT_TRUE(Present(Path("files\\product\\Uninstall.exe")));
    EXPECT_TRUE(Present(Path("files\\product\\second.dll")));
    ExpectOutsideUntouched("files");
}

}  // namespace
