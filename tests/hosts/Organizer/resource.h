//{{NO_DEPENDENCIES}}
// Microsoft Visual C++ generated include file.
// Used by Organizer.rc
//
#define IDM_ABOUTBOX                    0x0010
#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
#define IDD_ORGANIZER_DIALOG            102
// Caption of the property sheet that OnBnClickedOptions opens.
#define IDS_OPTIONS                     103
// Loaded by OnBnClickedOpen as the list of file types in its dialog.
#define IDS_FILE_FILTER                 104
#define IDR_MAINFRAME                   128
// CGeneralPage::IDD takes this number, and CNetworkPage::IDD the next, so each page class finds
// its template by it.
#define IDD_PAGE_GENERAL                129
#define IDD_PAGE_NETWORK                130
#define IDC_TREE                        1000
// OnTvnSelchangedTree writes its text here; the tab, options, file, colour, play and font controls
// have an info control in the same way.
#define IDC_TREE_INFO                   1001
#define IDC_TAB                         1002
#define IDC_TAB_INFO                    1003
#define IDC_DATE                        1004
#define IDC_ADDRESS                     1005
#define IDC_VOLUME                      1006
#define IDC_RATE                        1007
#define IDC_FACTOR                      1008
#define IDC_APPLY                       1009
#define IDC_SUMMARY                     1010
#define IDC_OPTIONS                     1011
#define IDC_OPTIONS_INFO                1012
#define IDC_OPEN                        1013
#define IDC_FILE_INFO                   1014
#define IDC_COLOR                       1015
#define IDC_COLOR_INFO                  1016
#define IDC_PLAY                        1017
#define IDC_PLAY_INFO                   1018
#define IDC_MEMORY                      1019
#define IDC_DATES                       1020
#define IDC_FONT                        1021
#define IDC_FONT_INFO                   1022
// From here to 1034 the numbers belong to the two property pages; those of the main dialog end at
// 1022.
#define IDC_NAME                        1030
#define IDC_PRIORITY                    1031
#define IDC_RETRIES                     1032
#define IDC_PORT                        1033
#define IDC_PAGE_INFO                   1034

// Next default values for new objects
// 
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        131
#define _APS_NEXT_COMMAND_VALUE         32771
// One above IDC_PAGE_INFO. The numbers 1023 to 1029 are free but lie below this mark.
#define _APS_NEXT_CONTROL_VALUE         1035
// One above IDS_FILE_FILTER, the highest string number.
#define _APS_NEXT_SYMED_VALUE           105
#endif
#endif
