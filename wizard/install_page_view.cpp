/*
 * Carries the installation's output to InstallWindow. Status text goes to the status label, and
 * extraction runs through the page's ZIP unit, so progress reaches OnExtractionProgress. A failure
 * also reveals the badge and the contact label.
 */
#include "wizard/install_page_view.h"

#include "platform/runtime/wait.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "platform/skin/zip_unit.h"
#include "wizard/wizard_pages.h"

void InstallPageView::ShowStatus(std::string_view text) {
    Control(InstallWindow, installing::kStatus).SetCaption(text);
}

// Waits while still processing messages, so the pages stay responsive.
void InstallPageView::Pause(int milliseconds) { WaitProcessingMessages(milliseconds); }

int InstallPageView::ExtractFollowingProgress(HANDLE archive, const held::Folder& folder,
                                              const std::string& folderText) {
    return ExtractArchive(InstallWindow, installing::kZipUnit, archive, folder, folderText);
}

void InstallPageView::ShowFailure(std::string_view text) {
    ShowStatus(text);
    Control(InstallWindow, installing::kBadge).SetVisible(true);
    Control(InstallWindow, installing::kContact).SetVisible(true);
}

bool InstallPageView::StillOpen() const { return IsLoaded(InstallWindow) && !IsPendingDestruction(InstallWindow); }
