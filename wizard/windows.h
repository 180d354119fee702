// The five wizard windows, by role, and their templates in the order the runtime loads them.
#pragma once

#include <span>

#include "platform/skin/window_template.h"

inline constexpr WindowId WelcomeWindow{0};
inline constexpr WindowId AgreementWindow{1};
inline constexpr WindowId DirectoryWindow{2};
inline constexpr WindowId InstallWindow{3};
inline constexpr WindowId FinishWindow{4};

// Each page's controls by the names its table gives them; its handlers and its neighbours' use the same.
namespace welcome {
inline constexpr ControlName kStart{"按钮EX1"};
}  // namespace welcome

namespace agreement {
inline constexpr ControlName kLicence{"编辑框EX1"};
inline constexpr ControlName kAgree{"选择框EX1"};
inline constexpr ControlName kBack{"按钮EX2"};
inline constexpr ControlName kNext{"按钮EX1"};
inline constexpr ControlName kCancel{"按钮EX3"};
}  // namespace agreement

namespace directory {
inline constexpr ControlName kReadme{"编辑框EX1"};
inline constexpr ControlName kFolderLabel{"标签EX1"};
inline constexpr ControlName kFolder{"编辑框EX2"};
inline constexpr ControlName kBrowse{"按钮EX4"};
inline constexpr ControlName kBack{"按钮EX2"};
inline constexpr ControlName kNext{"按钮EX1"};
inline constexpr ControlName kCancel{"按钮EX3"};
}  // namespace directory

namespace installing {
inline constexpr ControlName kProgress{"进度条EX1"};
inline constexpr ControlName kHeading{"标签EX1"};
inline constexpr ControlName kStatus{"标签EX2"};
inline constexpr ControlName kContact{"标签EX3"};
inline constexpr ControlName kBadge{"图片框EX2"};
inline constexpr ControlName kZipUnit{"ZIP压缩1"};
inline constexpr ControlName kBack{"按钮EX2"};
inline constexpr ControlName kInstall{"按钮EX1"};
inline constexpr ControlName kCancel{"按钮EX3"};
}  // namespace installing

namespace finish {
inline constexpr ControlName kRunProduct{"选择框EX1"};
inline constexpr ControlName kFinish{"按钮EX1"};
}  // namespace finish

std::span<const WindowTemplate> WizardTemplates();

// Each page's template, declared in the page's own file.
const WindowTemplate& WelcomeTemplate();
const WindowTemplate& AgreementTemplate();
const WindowTemplate& DirectoryTemplate();
const WindowTemplate& InstallTemplate();
const WindowTemplate& FinishTemplate();
