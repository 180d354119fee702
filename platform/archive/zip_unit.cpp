#include "platform/archive/zip_unit.h"

int ExtractArchive(WindowId, std::string_view, std::string_view, std::string_view) { return 0; }

std::string CurrentEntryPath() { return {}; }
