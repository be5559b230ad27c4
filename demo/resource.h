// Resource identifiers of the demo host.
#pragma once

#define IDR_DEMO_MENU 2000
#define IDD_DEMO_MAIN 0x0065

#define IDS_DEMO_TITLE 1000
#define IDS_DEMO_WELCOME 1001
#define IDS_DEMO_LANGUAGE_LINE 1002
#define IDS_DEMO_SKIN_LINE 1003
#define IDS_DEMO_HINT 1004

#define ID_FILE_EXIT 2100
#define ID_LANGUAGE_FIRST 11000
#define ID_LANGUAGE_LAST 11200
