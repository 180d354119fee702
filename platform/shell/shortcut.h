// The shell pack's shortcut creation: a ".lnk" file written through the shell's link object.
#pragma once

#include <optional>
#include <string_view>

// Writes a shortcut at `link` to `target`, shown with SW_SHOW, with `description`; arguments and working
// folder only when given. ".lnk" is appended when the link's own file name holds no "."; a file of that
// name is replaced; the link's folder must exist. False when the shortcut could not be written, or when the
// link path does not fit the system's path limit.
bool CreateShortcut(std::string_view link, std::string_view target, std::string_view description,
                    std::optional<std::string_view> arguments = std::nullopt,
                    std::optional<std::string_view> workingFolder = std::nullopt);
