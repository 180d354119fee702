// The five wizard windows, by role, and their templates in the order the runtime loads them.
#pragma once

#include <span>

#include "platform/runtime/window_template.h"

inline constexpr WindowId WelcomeWindow{0};
inline constexpr WindowId AgreementWindow{1};
inline constexpr WindowId DirectoryWindow{2};
inline constexpr WindowId InstallWindow{3};
inline constexpr WindowId FinishWindow{4};

std::span<const WindowTemplate> WizardTemplates();

// Each page's template, declared in the page's own file.
const WindowTemplate& WelcomeTemplate();
const WindowTemplate& AgreementTemplate();
const WindowTemplate& DirectoryTemplate();
const WindowTemplate& InstallTemplate();
const WindowTemplate& FinishTemplate();
