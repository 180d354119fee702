#include "platform/skin/zip_unit.h"

#include "platform/archive/extract.h"
#include "platform/runtime/fatal.h"
#include "platform/skin/control.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"

namespace {

std::string& SharedEntryPath() {
    static std::string path;
    return path;
}

ControlRef FindZipUnit(WindowId window, ControlName name) {
    const ControlRef unit = Control(window, name);
    if (unit.Resolve().Kind() != ControlKind::ZipUnit) fatal::Raise(fatal::kDestroyNotLoaded);
    return unit;
}

// The unit's Progress event for each call of the extraction, raised only while the unit's window is the one
// that was there at the start.
class UnitProgress final : public archive::ExtractCallback {
public:
    UnitProgress(WindowId window, ControlRef unit) : window_(window), instance_(InstanceNumber(window)), unit_(unit) {}

    bool OnProgress(int percent, const std::string& path) override {
        SharedEntryPath() = path;
        if (!WindowStillThere()) return true;
        const ProgressHandler handler = unit_.Resolve().Template().onProgress;
        // A false answer counts only while the window is still there after the handler.
        return !(handler && !handler(percent) && WindowStillThere());
    }

private:
    bool WindowStillThere() const { return IsLoaded(window_) && InstanceNumber(window_) == instance_; }

    WindowId window_;
    unsigned instance_;
    ControlRef unit_;
};

}  // namespace

int ExtractArchive(WindowId window, ControlName unit, HANDLE archive, const held::Folder& target,
                   std::string_view targetFolder) {
    UnitProgress progress(window, FindZipUnit(window, unit));
    return archive::Extract(archive, target, targetFolder, progress);
}

std::string CurrentEntryPath() { return SharedEntryPath(); }
