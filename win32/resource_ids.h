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

// The image lists' pictures, one strip a list.
#define VELMORA_STRIP_LARGE 20
#define VELMORA_STRIP_SMALL 21
