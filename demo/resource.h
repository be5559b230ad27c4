// Resource identifiers of the demo host.
#pragma once

#define IDR_DEMO_MENU 2000
#define IDD_DEMO_MAIN 0x0065
#define IDD_DEMO_PANEL 0x0066

#define IDS_DEMO_LANGUAGE_LINE 1002
#define IDS_DEMO_SKIN_LINE 1003

// Controls: translated ones from 100 up; those the program fills itself have
// identifiers from 0x8000 up, which translation leaves alone.
#define IDC_DEMO_TITLE 100
#define IDC_DEMO_WELCOME 101
#define IDC_DEMO_HINT 102
#define IDC_DEMO_SOUND 103
#define IDC_DEMO_UPDATES 104
#define IDC_DEMO_APPLY 105
#define IDC_DEMO_LANGUAGE_LINE 0x8001
#define IDC_DEMO_SKIN_LINE 0x8002

#define ID_FILE_EXIT 2100
#define ID_FILE_RECENT1 2101
#define ID_FILE_RECENT2 2102
#define ID_SKIN_FIRST 10950
#define ID_SKIN_LAST 10999
#define ID_LANGUAGE_FIRST 11000
#define ID_LANGUAGE_LAST 11200
