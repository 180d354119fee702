#include "wizard/confirm_quit.h"

#include <array>
#include <string_view>

#include "platform/runtime/resource_bytes.h"
#include "platform/skin/message_box.h"
#include "platform/skin/pages.h"
#include "resources/resource_ids.h"

namespace {

// The quit question, the same on every page that asks it.
constexpr int kWindowIcon = IDR_GIFT_ICON;
constexpr std::string_view kTitle = "退出";
constexpr int kPicture = IDR_WARNING_ICON;
constexpr std::string_view kMessage = "确定退出软件安装吗？";
constexpr std::array<std::string_view, 2> kCaptions{"确定", "取消"};
// The number of "确定"; any other answer, the close button's 0 included, keeps the page.
constexpr int kQuitAnswer = 1;

}  // namespace

void ConfirmQuit(WindowId window) {
    const int answer = SkinMessageBox(runtime::ResourceBytes(kWindowIcon), kTitle, runtime::ResourceBytes(kPicture),
                                      kMessage, kCaptions);
    if (answer == kQuitAnswer) ClosePage(window);
}
