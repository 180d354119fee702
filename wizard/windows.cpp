#include "wizard/windows.h"

#include <array>

std::span<const WindowTemplate> WizardTemplates() {
    // In the order of the window identities.
    static const std::array<WindowTemplate, 5> templates{WelcomeTemplate(), AgreementTemplate(), DirectoryTemplate(),
                                                         InstallTemplate(), FinishTemplate()};
    return templates;
}
