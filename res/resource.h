// Resource identifiers of Orvale71U.dll.
#pragma once

#define IDS_ORVALE_LIBRARY_NAME 0xEF00
#define IDS_ORVALE_RESOURCE_PROBE 0xEF01
#define IDS_ORVALE_LIBRARY_ONLY 0xEF20

// Stock dialogs (fixed identifiers: hosts and language files refer to them).
#define IDD_ZU_ABOUT_TAMSOR 101
#define IDD_ZU_ABOUT 10000
#define IDD_ZU_CHOOSESKIN 10002
#define IDB_ZU_ABOUT_TAMSOR 105
#define IDR_ZU_TRAY_MENU 3001
#define IDS_ZU_CHRISTMAS 3003
#define IDS_ZU_ABOUT_VERSION 12000
#define IDS_ZU_ABOUT_CAPTION 12002
#define IDS_ZU_TAMSOR_VERSION 22100
#define IDS_ZU_TAMSOR_CAPTION 22102
#define ID_ZU_TRAY_RESTORE 32771
#define ID_ZU_TRAY_EXIT 32772
#define ID_ZU_TRAY_ABOUT 32774
