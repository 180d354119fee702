#include "platform/skin/message_box.h"

int SkinMessageBox(std::span<const std::byte>, std::string_view, std::span<const std::byte>, std::string_view,
                   std::span<const std::string_view>) {
    return 0;
}
