// Resource numbers shared by velmora.rc and the code. Plain macros: the
// resource compiler reads this file too. Icon n is Picture n - 1 of
// win32/layout.h; the program's own icon has the lowest number, so that the
// shell shows it for the program file.
#pragma once

#define VELMORA_ICON_PROGRAM 1
#define VELMORA_ICON_UPDATE_FORM 2
#define VELMORA_ICON_BROWSE 3
#define VELMORA_ICON_MAIL_USER 4
#define VELMORA_ICON_DIAL_UP 5
#define VELMORA_ICON_MAILQOR_USER 6
#define VELMORA_ICON_CONNECTION 7
#define VELMORA_ICON_SAVE 8
#define VELMORA_ICON_ACCEPT 9
#define VELMORA_ICON_CANCEL 10
#define VELMORA_ICON_EDIT 11
#define VELMORA_ICON_UP 12
#define VELMORA_ICON_DOWN 13
