// Where the process looks for a DLL loaded by name.
#pragma once

// DLLs from the system folder only, never from the executable's folder (often a download folder) or the current
// directory: the process runs elevated. Called before anything else loads a library; where the system does
// not know the system-folder search, only the current directory leaves the search.
void RestrictDllSearch();
