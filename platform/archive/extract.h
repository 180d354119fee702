// Extracting an archive file into a folder, telling the caller after each entry. Knows nothing of windows:
// whoever shows the progress implements the callback.
#pragma once

#include <string>
#include <string_view>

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

// 1: walked to the end, or stopped by the callback; 0: a failure on the way (the closing call carries 100
// once the entries are counted, 0 before); -1: the archive path or the folder not given (no call at all),
// or no archive file.
int Extract(std::string_view archivePath, std::string_view targetFolder, ExtractCallback& callback);

}  // namespace archive
