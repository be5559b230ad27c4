//{{NO_DEPENDENCIES}}
// Microsoft Visual C++ generated include file.
// Used by Converter.rc
//
#define IDM_ABOUTBOX                    0x0010
#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
// CConverterDlg::IDD takes this value, but only when AFX_DESIGN_TIME is defined.
#define IDD_CONVERTER_DIALOG            102
#define IDS_RESULT_FORMAT               103
#define IDS_UNIT_SYMBOLS                104
#define IDS_STARTED_WITH                105
#define IDS_LAST_RUN                    106
#define IDS_NOTES                       107
#define IDS_RATES_FILE                  108
// This is the highest string number in use, above IDP_OLE_INIT_FAILED at 109, so the list is not
// in numeric order here.
#define IDS_LAST_RUN_VALUE              110
#define IDP_OLE_INIT_FAILED             109
#define IDR_MAINFRAME                   128
// The control numbers run from 1000 to 1006 without a gap.
#define IDC_VALUE                       1000
#define IDC_UNIT                        1001
#define IDC_CONVERT                     1002
#define IDC_RESULT                      1003
#define IDC_LOAD_RATES                  1004
#define IDC_NOTES                       1005
#define IDC_STATUS                      1006

// Next default values for new objects
//
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        130
#define _APS_NEXT_COMMAND_VALUE         32771
// One above IDC_STATUS, so a control added in the resource editor does not reuse a number.
#define _APS_NEXT_CONTROL_VALUE         1007
#define _APS_NEXT_SYMED_VALUE           111
#endif
#endif
