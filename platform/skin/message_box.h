// The skin layer's modal message box, with the positional arguments the program fills.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Shows a topmost, ownerless box centred on the screen and waits in a message loop of its own while the
// program's other windows are disabled. Returns the 1-based number of the button clicked, or 0 when the box
// was closed without one (or could not be made). Empty bytes or captions mean none.
int SkinMessageBox(std::span<const std::byte> windowIcon, std::string_view title, std::span<const std::byte> picture,
                   std::string_view message, std::span<const std::string_view> captions);
