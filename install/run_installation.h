// The installation run behind the install button, and the progress handler of the extraction.
#pragma once

// EnsureFolderExists on InstallDir, then RunInstallation.
void InstallIntoChosenFolder();

bool OnExtractionProgress(int percent);
