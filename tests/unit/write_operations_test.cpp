// The file, INI and registry writes, checked byte for byte on what they leave behind.
#include <windows.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/file_write.h"
#include "platform/runtime/held_folder.h"
#include "platform/runtime/ini_write.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/registry_write.h"

namespace {

// Each test works in a folder under the temp directory named after the process id; only names
// given to Track are removed in TearDown, and the folder itself is removed only if they were all
// that it held.
class WriteOperations : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "write_operations_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
    }
    void TearDown() override {
        for (const std::string& name : created_) {
            // Attributes such as read-only are cleared first; if DeleteFileA fails, the name is
            // taken for a folder, like folder.zip, and removed as one.
            SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileA(Path(name).c_str())) RemoveDirectoryA(Path(name).c_str());
        }
        RemoveDirectoryA(folder_.c_str());
    }

    std::string Path(const std::string& name) { return folder_ + "\\" + name; }
    std::string Track(const std::string& name) {
        created_.push_back(name);
        return Path(name);
    }

    std::string folder_;
    std::vector<std::string> created_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    // trunc makes sure an older, longer file keeps none of its bytes past the new content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A view of the string's own storage, not a copy: the string must outlive the span.
std::span<const std::byte> Bytes(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

TEST_F(WriteOperations, WritesTheFileInOnePieceAndTruncatesAnOlderOne) {
    const std::string path = Track("jurb.zip");
    // A 100000-byte file comes first, so a write that did not truncate would leave 30000 x bytes
    // after the 70000 new ones and ReadAll would differ.
    WriteRaw(path, std::string(100000, 'x'));
    std::string content(70000, '\0');
    // Values run from 0 to 250 and include zero bytes (i = 0 gives 0, i = 9 gives 279 % 251 = 28),
    // so a write stopping at a zero byte would show.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 % 251);
    EXPECT_TRUE(WriteAndHoldFile(held::Hold(folder_), L"jurb.zip", Bytes(content)));
    EXPECT_EQ(ReadAll(path), content);
}

TEST_F(WriteOperations, ReportsEveryWriteThatCannotHappen) {
    const std::string content = "PK\x03\x04 payload";
    CreateDirectoryA(Track("folder.zip").c_str(), nullptr);
    const std::string taken = Track("held.zip");
    WriteRaw(taken, "old");
    const held::Folder folder = held::Hold(folder_);
    ASSERT_TRUE(folder);

    // An empty name, a name that is a folder and a default-constructed held::Folder each make the
    // write fail.
    EXPECT_FALSE(WriteAndHoldFile(folder, L"", Bytes(content)));
    EXPECT_FALSE(WriteAndHoldFile(folder, L"folder.zip", Bytes(content)));
    EXPECT_FALSE(WriteAndHoldFile(held::Folder(), L"jurb.zip", Bytes(content)));
    {
        // Opened by another program that shares it with no one: the write cannot open it.
        OwnedFile other(CreateFileA(taken.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        // Share mode 0 lets no second open succeed while `other` lives.
        ASSERT_TRUE(other);
        EXPECT_FALSE(WriteAndHoldFile(folder, L"held.zip", Bytes(content)));
    }
    // None of the failed writes touched the earlier bytes.
    EXPECT_EQ(ReadAll(taken), "old");
}

TEST_F(WriteOperations, IniWritesGoThroughTheHandleAndTruncateALongerFile) {
    const std::string path = Track("list.ini");
    // The old value of 二等奖 is 300 characters long, so the shorter new file only matches if the
    // write truncates it.
    WriteRaw(path, "[抽奖设置]\r\n抽奖模式=1\r\n\r\n[奖项详情]\r\n奖项数量=5\r\n二等奖=" + std::string(300, 'x') +
                       "\r\n显示顺序=5,4,3,2,1\r\n");
    const std::string value = "二等奖||0||3||2||恭喜获得/n苹果电脑一台||D:\\\\kelvra\\images\\苹果.png";
    const IniItemWrite writes[] = {{"奖项详情", "二等奖", value}, {"新", "logo图标", "D:\\x\\logo.png"}};
    {
        const OwnedFile file(
            CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        EXPECT_TRUE(WriteIniItems(file.get(), writes));
    }
    // The value is replaced in place, the blank line between the sections is not kept, and a
    // section not yet present is appended at the end with CRLF endings.
    EXPECT_EQ(ReadAll(path), "[抽奖设置]\r\n抽奖模式=1\r\n[奖项详情]\r\n奖项数量=5\r\n二等奖=" + value +
                                 "\r\n显示顺序=5,4,3,2,1\r\n[新]\r\nlogo图标=D:\\x\\logo.png\r\n");

    // Without write access the file cannot change: the writes report it and the bytes stay.
    const std::string before = ReadAll(path);
    const IniItemWrite change[] = {{"新", "logo图标", "D:\\y\\logo.png"}};
    {
        const OwnedFile file(
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        // The handle lacks GENERIC_WRITE, so the write reports false.
        EXPECT_FALSE(WriteIniItems(file.get(), change));
    }
    EXPECT_EQ(ReadAll(path), before);
}

class RegistryWrite : public testing::Test {
protected:
    void SetUp() override { key_ = "SOFTWARE\\InstallerTests\\" + std::to_string(GetCurrentProcessId()); }
    // RegDeleteTreeA removes the test key with every subkey the writes created.
    void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, key_.c_str()); }

    // The raw bytes and type of a value, or an empty text when it cannot be read.
    std::string Read(const std::string& subkey, const std::string& name, DWORD* type) {
        HKEY raw = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (key_ + subkey).c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) return {};
        const OwnedKey key(raw);
        char data[1024];
        // RegQueryValueExA sets size to the byte count actually stored; a value over 1024 bytes
        // fails and gives the empty result.
        DWORD size = sizeof data;
        if (RegQueryValueExA(key.get(), name.c_str(), nullptr, type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS)
            return {};
        return std::string(data, size);
    }

    std::string key_;
};

TEST_F(RegistryWrite, CreatesTheKeyPathAndStoresTheTextWithItsNul) {
    const std::string value = "\"D:\\Program Files\\drovanth\\Uninstall.exe\"";
    // The last part of the path is the value name; the keys before it are created when missing.
    EXPECT_TRUE(WriteRegistryItem(RegistryRoot::LocalMachine, key_ + "\\Uninstall\\drovanth\\UninstallString", value));
    DWORD type = 0;
    // The stored bytes include the terminating NUL, so the expectation appends one.
    EXPECT_EQ(Read("\\Uninstall\\drovanth", "UninstallString", &type), value + '\0');
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    // The key exists now: opened, and the value replaced; a GBK value keeps its bytes.
    EXPECT_TRUE(WriteRegistryItem(RegistryRoot::LocalMachine, key_ + "\\Uninstall\\drovanth\\UninstallString", "v1.0"));
    EXPECT_EQ(Read("\\Uninstall\\drovanth", "UninstallString", &type), std::string("v1.0") + '\0');
    EXPECT_TRUE(WriteRegistryItem(RegistryRoot::LocalMachine, key_ + "\\Uninstall\\drovanth\\DisplayName", "青橡喜鹊敲钟"));
    EXPECT_EQ(Read("\\Uninstall\\drovanth", "DisplayName", &type), std::string("青橡喜鹊敲钟") + '\0');
}

}  // namespace
