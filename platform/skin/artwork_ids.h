// The skin layer's own artwork: the resource identities its pictures are loaded by. The program's .rc file
// links a picture under each.
#pragma once

#define IDB_SKIN_A 200
#define IDB_SKIN_B 201
#define IDB_CLOSE_NORMAL 202
#define IDB_CLOSE_HOVER 203
#define IDB_CLOSE_PRESSED 204
#define IDB_PROGRESS_FRAME 205
#define IDB_PROGRESS_BAR 206
#define IDB_PICTURE_FRAME 207
#define IDB_TICK_ON 208
#define IDB_TICK_OFF 209
#define IDB_MSGBOX_CLOSE_NORMAL 210
#define IDB_MSGBOX_CLOSE_HOVER 211
#define IDB_MSGBOX_CLOSE_PRESSED 212

// Button skins: idle, hover, pressed in consecutive ids.
#define IDB_BTN_START 300
#define IDB_BTN_BACK 310
#define IDB_BTN_NEXT 320
#define IDB_BTN_CANCEL 330
#define IDB_BTN_BROWSE 340
#define IDB_BTN_FINISH 350
