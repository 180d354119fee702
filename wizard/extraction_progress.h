// The installation page's follow-up of the extraction: each entry's path in the status line, the bar moved.
#pragma once

// Bound to the Progress event of InstallWindow's ZIP unit; never stops the extraction.
bool OnExtractionProgress(int percent);
