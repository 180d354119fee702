#include "wizard/extraction_progress.h"

#include "platform/skin/control_ref.h"
#include "platform/skin/zip_unit.h"
#include "wizard/wizard_pages.h"

bool OnExtractionProgress(int percent) {
    Control(InstallWindow, installing::kStatus).SetCaption(CurrentEntryPath());
    Control(InstallWindow, installing::kProgress).SetPosition(percent);
    // The handler gives no result of its own, which lets the extraction go on.
    return true;
}
