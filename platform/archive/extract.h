// Extracting an archive into a folder, telling the caller after each entry. Knows nothing of windows:
// whoever shows the progress implements the callback.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"

namespace archive {

class ExtractCallback {
public:
    // Called after each entry with the percentage done and the entry's full target path; false stops the
    // extraction after this entry. Called once more when the extraction ends other than by a stop, with the
    // path of the last entry reported (empty when none was); that answer is not looked at.
    virtual bool OnProgress(int percent, const std::string& path) = 0;

protected:
    ~ExtractCallback() = default;
};

// Extracts the archive the caller holds open, read through `archive` and never opened by name, into the held
// folder `target`: every folder and file of every entry is reached relative to held folder handles, never
// through a link below `target`. `targetFolder` is the folder's text, from which the progress paths are built.
// 1: walked to the end, or stopped by the callback; 0: a failure on the way (the closing call carries 100 once
// the entries are counted, 0 before); -1 (no call at all): the handle, the held folder or the text missing.
int Extract(HANDLE archive, const held::Folder& target, std::string_view targetFolder, ExtractCallback& callback);

}  // namespace archive
