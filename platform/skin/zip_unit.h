// The ZIP unit control: extracts an archive into a folder, raising the unit's Progress event after each
// entry. A thin adapter of the archive's extraction to the control and its window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"
#include "platform/skin/window_template.h"

// Extracts the archive file the caller holds open, read through its handle, into a folder the caller holds;
// `targetFolder` is that folder's text, which the reported paths begin with. 1: walked to the end (or stopped
// by a Progress handler); 0: a failure on the way; -1: the handle, the folder or its text missing. `unit`
// names the ZIP unit control on `window`, which must stay loaded.
int ExtractArchive(WindowId window, ControlName unit, HANDLE archive, const held::Folder& target,
                   std::string_view targetFolder);

// A copy of the full target path of the entry the latest Progress event reported; empty before the first.
// One path for the whole process, shared by every ZIP unit.
std::string CurrentEntryPath();
