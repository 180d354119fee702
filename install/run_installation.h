// The installation run behind the install button, and the progress handler of the extraction.
#pragma once

// EnsureFolderExists on InstallDir, then RunInstallation.
void InstallIntoChosenFolder();

// Writes the payload into InstallDir, pauses, extracts it, configures the product and opens FinishWindow;
// or ends on InstallWindow with the failure status when the archive cannot be written or extracted.
void RunInstallation();

bool OnExtractionProgress(int percent);
