// The text functions that the archive's checks take from the runtime, for this machine: the conversion from
// code page 936 by iconv and the installer's own case table.
#include <iconv.h>

#include "fuzz/native_text.h"
#include "fuzz/upper_case_table.h"
#include "platform/runtime/text.h"

namespace native {

std::optional<std::wstring> FromCp936(std::string_view bytes) {
    iconv_t convert = iconv_open("WCHAR_T", "CP936");
    if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::wstring wide(bytes.size(), L'\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = reinterpret_cast<char*>(wide.data());
    std::size_t outLeft = wide.size() * sizeof(wchar_t);
    const std::size_t done = iconv(convert, &in, &inLeft, &out, &outLeft);
    iconv_close(convert);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    wide.resize(wide.size() - outLeft / sizeof(wchar_t));
    return wide;
}

}  // namespace native

namespace text {

std::optional<std::wstring> FromCodePage936(std::string_view gbk) {
    if (!IsCompleteGbk(gbk)) return std::nullopt;
    return native::FromCp936(gbk);
}

std::wstring UpperAsFileNames(std::wstring_view name) {
    std::wstring upper(name);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(fuzz::UpperByRuns(fuzz::kUpperCaseRuns, static_cast<std::uint32_t>(c)));
    return upper;
}

}  // namespace text
