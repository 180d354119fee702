/*
 * Builds the template list once in WizardPages order, so each template's place equals its page's
 * window id.
 */
#include "wizard/wizard_pages.h"

#include <array>

namespace {

template <typename... Pages>
std::span<const WindowTemplate> TemplatesOf(PageOrder<Pages...>) {
    static const std::array<WindowTemplate, sizeof...(Pages)> templates{Pages::Template()...};
    return templates;
}

}  // namespace

std::span<const WindowTemplate> WizardTemplates() { return TemplatesOf(WizardPages{}); }
