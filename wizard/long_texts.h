// The two long texts of the wizard, as GBK bytes, lines separated by CR LF.
#pragma once

// The licence agreement in the text box of the agreement page (1,162 characters, 2,253 bytes).
extern const char kLicenceText[];

// The readme in the text box of the folder page (377 characters, 717 bytes).
extern const char kReadmeText[];
