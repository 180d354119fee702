// The installation run behind the install button.
#pragma once

// EnsureFolderExists on InstallDir, then RunInstallation.
void InstallIntoChosenFolder();

// Writes the payload into InstallDir, pauses, extracts it, configures the product and opens FinishWindow;
// or ends on InstallWindow with the failure status when the archive cannot be written or extracted.
void RunInstallation();
