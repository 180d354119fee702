// The installation as the installation page shows it: its status line, its ZIP unit following the extraction,
// the support contact after a failure, and the live pages during the pause.
#pragma once

#include <string>
#include <string_view>

#include "install/run_installation.h"

class InstallPageView final : public InstallationView {
public:
    void ShowStatus(std::string_view text) override;
    void Pause(int milliseconds) override;
    int ExtractFollowingProgress(HANDLE archive, const held::Folder& folder, const std::string& folderText) override;
    void ShowFailure(std::string_view text) override;
    bool StillOpen() const override;
};
