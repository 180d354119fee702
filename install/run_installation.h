// The installation run behind the install button.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/held_program.h"

// What the installation shows while it runs, and the page it runs on.
class InstallationView {
public:
    virtual void ShowStatus(std::string_view text) = 0;
    // Lets `milliseconds` pass while the program's windows stay live: their handlers run nested inside it, and
    // may close the page.
    virtual void Pause(int milliseconds) = 0;
    // Extracts the archive, read through the open `archive`, into the held `folder`, whose text `folderText`
    // the progress paths begin with, while the view follows every entry; ExtractArchive's result.
    virtual int ExtractFollowingProgress(HANDLE archive, const held::Folder& folder, const std::string& folderText) = 0;
    // The failure status, and the way to the support contact.
    virtual void ShowFailure(std::string_view text) = 0;
    // Whether the page is still open: not closed, nor waiting for its destruction.
    virtual bool StillOpen() const = 0;

protected:
    ~InstallationView() = default;
};

enum class InstallationEnd {
    Installed,  // the product is in place: the finish page may open
    Failed,     // the archive could not be written or extracted, or the product's settings not written:
                // the view shows the failure
    Abandoned,  // the page was closed during the pause: the program is ending
};

// Writes the payload into `folder`, pauses, extracts it and configures the product, reporting to `view`. When
// the product is in place, `program` is its program, held from right after the extraction, for the finish page
// to start; it stays empty when that program could not be held or is not the payload's own, byte for byte (the
// installation itself still succeeds: the product's files are in place, but nothing will be started).
InstallationEnd RunInstallation(const std::string& folder, InstallationView& view, held::Program& program);
