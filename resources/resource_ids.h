// Resource identities of the program's own data, shared by the .rc file and the code that loads them. The
// skin layer's artwork has its own (platform/skin/artwork_ids.h).
#pragma once

#define IDR_PAYLOAD 100

#define IDR_BADGE 400
#define IDR_GIFT_ICON 401
#define IDR_WARNING_ICON 402
