// Resource identifiers of the demo host.
#pragma once

#define IDR_DEMO_MENU 2000
#define IDD_DEMO_MAIN 0x0068  // 101 (0x65) is the library's own about box
#define IDD_DEMO_PANEL 0x0066
#define IDD_DEMO_MESSAGE 0x0067

#define IDS_DEMO_LANGUAGE_LINE 1002
#define IDS_DEMO_SKIN_LINE 1003
#define IDS_DEMO_STATUS 1004
#define IDS_DEMO_TRAY_TIP 1005

// Controls: translated ones from 100 up; those the program fills itself have
// identifiers from 0x8000 up, which translation leaves alone.
#define IDC_DEMO_TITLE 100
#define IDC_DEMO_WELCOME 101
#define IDC_DEMO_HINT 102
#define IDC_DEMO_SOUND 103
#define IDC_DEMO_UPDATES 104
#define IDC_DEMO_APPLY 105
#define IDC_DEMO_MESSAGE_TEXT 106
#define IDC_DEMO_LANGUAGE_LINE 0x8001
#define IDC_DEMO_SKIN_LINE 0x8002

#define ID_FILE_EXIT 2100
#define ID_FILE_RECENT1 2101
#define ID_FILE_RECENT2 2102
// Placeholders the main window replaces by the popups it builds at run time.
#define ID_VIEW_SKIN 2103
#define ID_VIEW_LANGUAGE 2104
#define ID_VIEW_PAGE 2105
#define ID_VIEW_STATUSBAR 2106
#define ID_VIEW_TRAY 2107
#define ID_HELP_MESSAGE 2108
#define ID_HELP_SHUTDOWN 2109
#define ID_HELP_OVERWRITE 2110
#define ID_HELP_SOUND 2111
// One item per page of the main window.
#define ID_PAGE_FIRST 2200
#define ID_PAGE_LAST 2219
// Positions of the placeholders: the View menu, then the item inside it.
#define DEMO_VIEW_MENU 1
#define DEMO_SKIN_ITEM 0
#define DEMO_LANGUAGE_ITEM 1
#define DEMO_PAGE_ITEM 2
