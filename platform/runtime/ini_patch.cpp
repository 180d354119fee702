#include "platform/runtime/ini_patch.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

enum class Encoding { CodePage, Utf8, Utf16Le, Utf16Be };

struct ByteOrderMark {
    Encoding encoding;
    std::string_view bytes;
};

// A file that starts with one of these is read and written in its encoding; any other in the code page.
constexpr ByteOrderMark kMarks[] = {
    {Encoding::Utf8, "\xEF\xBB\xBF"},
    {Encoding::Utf16Le, "\xFF\xFE"},
    {Encoding::Utf16Be, "\xFE\xFF"},
};

struct Key {
    std::wstring name;
    std::optional<std::wstring> value;  // none for a line without "="
};

struct Section {
    std::wstring name;  // empty for the keys above the first section line, which have no line of their own
    std::vector<Key> keys;
};

// The writer's blanks are the C locale's: a CJK ideographic space or a no-break space is text.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

std::wstring_view TrimStart(std::wstring_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::wstring_view TrimEnd(std::wstring_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::wstring_view Trim(std::wstring_view s) { return TrimEnd(TrimStart(s)); }

// A name or value is cut out of its line first and taken as a C string afterwards, so a NUL in the file ends
// it there.
std::wstring UpToNul(std::wstring_view s) { return std::wstring(s.substr(0, s.find(L'\0'))); }

bool SameName(std::wstring_view a, std::wstring_view b) {
    const auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
    return std::ranges::equal(a, b, [&](wchar_t x, wchar_t y) { return upper(x) == upper(y); });
}

std::optional<std::wstring> FromCodePage(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return std::wstring();
    if (bytes.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), size) != size) return std::nullopt;
    return text;
}

std::optional<std::string> ToCodePage(std::wstring_view text, UINT codePage) {
    if (text.empty()) return std::string();
    if (text.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr) != size)
        return std::nullopt;
    return bytes;
}

// A last odd byte is no character and is left out.
std::wstring FromUtf16(std::string_view bytes, bool bigEndian) {
    std::wstring text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<wchar_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    return text;
}

std::string ToUtf16(std::wstring_view text, bool bigEndian) {
    std::string bytes;
    for (const wchar_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::optional<std::wstring> Decode(std::string_view bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8: return FromCodePage(bytes, CP_UTF8);
        case Encoding::Utf16Le: return FromUtf16(bytes, false);
        case Encoding::Utf16Be: return FromUtf16(bytes, true);
        case Encoding::CodePage: break;
    }
    return FromCodePage(bytes, CP_ACP);
}

std::optional<std::string> Encode(std::wstring_view text, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8: return ToCodePage(text, CP_UTF8);
        case Encoding::Utf16Le: return ToUtf16(text, false);
        case Encoding::Utf16Be: return ToUtf16(text, true);
        case Encoding::CodePage: break;
    }
    return ToCodePage(text, CP_ACP);
}

// One line, its leading blanks gone. A blank line is dropped; "[" with a "]" after it names a section, up to
// the last "]"; any other line is a key, up to its first "=". A second key with an empty name in a row is
// dropped, unless the name only became empty at a NUL.
void AddLine(std::vector<Section>& sections, std::wstring_view line) {
    if (line.empty()) return;
    if (line.front() == L'[') {
        const std::size_t close = line.rfind(L']');
        if (close != std::wstring_view::npos) {
            sections.push_back({UpToNul(Trim(line.substr(1, close - 1))), {}});
            return;
        }
    }
    std::vector<Key>& keys = sections.back().keys;
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) {
        keys.push_back({UpToNul(TrimEnd(line)), std::nullopt});
        return;
    }
    const std::wstring_view name = TrimEnd(line.substr(0, equals));
    if (name.empty() && !keys.empty() && keys.back().name.empty()) return;
    keys.push_back({UpToNul(name), UpToNul(Trim(line.substr(equals + 1)))});
}

// CR and LF each end a line.
std::vector<Section> Parse(std::wstring_view text) {
    std::vector<Section> sections(1);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        AddLine(sections, TrimStart(text.substr(start, end - start)));
        start = end + 1;
    }
    return sections;
}

std::wstring Text(const std::vector<Section>& sections) {
    std::wstring text;
    for (const Section& section : sections) {
        if (!section.name.empty()) text += L"[" + section.name + L"]\r\n";
        for (const Key& key : section.keys) {
            text += key.name;
            if (key.value) text += L"=" + *key.value;
            text += L"\r\n";
        }
    }
    return text;
}

// The names are looked up without their blanks; what is stored keeps the blanks at the end of each. False
// when the value is already there.
bool Write(std::vector<Section>& sections, std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    section = TrimStart(section);
    key = TrimStart(key);
    value = TrimStart(value);
    const auto named = [](std::wstring_view name) {
        return [name = TrimEnd(name)](const auto& item) { return SameName(item.name, name); };
    };
    const auto found = std::ranges::find_if(sections, named(section));
    if (found == sections.end()) {
        sections.push_back({std::wstring(section), {{std::wstring(key), std::wstring(value)}}});
        return true;
    }
    const auto stored = std::ranges::find_if(found->keys, named(key));
    if (stored == found->keys.end()) {
        found->keys.push_back({std::wstring(key), std::wstring(value)});
        return true;
    }
    if (stored->value == value) return false;
    stored->value = std::wstring(value);
    return true;
}

// What the profile function receives of a text: the code page's characters up to a NUL.
std::optional<std::wstring> Argument(const std::string& text) {
    return FromCodePage(std::string_view(text).substr(0, text.find('\0')), CP_ACP);
}

}  // namespace

bool PatchProfile(std::string& bytes, const IniItemWrite& write) {
    const auto mark = std::ranges::find_if(kMarks, [&](const ByteOrderMark& m) { return bytes.starts_with(m.bytes); });
    const Encoding encoding = mark == std::end(kMarks) ? Encoding::CodePage : mark->encoding;
    const std::string_view bom = mark == std::end(kMarks) ? std::string_view() : mark->bytes;
    const std::optional<std::wstring> text = Decode(std::string_view(bytes).substr(bom.size()), encoding);
    const std::optional<std::wstring> section = Argument(write.section);
    const std::optional<std::wstring> key = Argument(write.key);
    const std::optional<std::wstring> value = Argument(write.value);
    if (!text || !section || !key || !value) return false;
    std::vector<Section> sections = Parse(*text);
    if (!Write(sections, *section, *key, *value)) return true;
    const std::optional<std::string> written = Encode(Text(sections), encoding);
    if (!written) return false;
    bytes = std::string(bom) + *written;
    return true;
}
