// Compiled as a source of the wizard with one case defined: each misuses the pages' names and must not compile.
#include "platform/skin/control_ref.h"
#include "platform/skin/zip_unit.h"
#include "wizard/wizard_pages.h"

#if defined(CONTROL_OF_ANOTHER_PAGE)
// Both are "按钮EX1": the agreement's Next would reach the install button.
void Misuse() { Control(InstallWindow, agreement::kNext).SetDisabled(true); }
#elif defined(ZIP_UNIT_OF_ANOTHER_PAGE)
// The installation page's extraction, as its view makes it, aimed at the finish page's window.
int Misuse(HANDLE archive, const held::Folder& folder, const std::string& folderText) {
    return ExtractArchive(FinishWindow, installing::kZipUnit, archive, folder, folderText);
}
#elif defined(WINDOW_OF_AN_UNLISTED_PAGE)
namespace unlisted {
struct Page {
    static const WindowTemplate& Template();
};
}  // namespace unlisted
WindowId Misuse() { return WindowOf<unlisted::Page>; }
#endif
