//{{NO_DEPENDENCIES}}
// Microsoft Developer Studio generated include file.
// Used by Threads.rc
//
#define IDM_ABOUTBOX                    0x0010
#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
#define IDD_THREADS_DIALOG              102
// The text must take two arguments in this order: the unsigned limit, then the int count of
// primes.
#define IDS_PRIMES_FOUND                103
#define IDS_TOTAL                       104
#define IDS_COUNTER_TITLE               105
#define IDS_WORKING                     106
#define IDR_MAINFRAME                   128
#define IDR_THREADS_MENU                129
#define IDC_LIMIT                       1000
// The button's disabled state also marks a count in progress: OnDestroy waits for the workers only
// while it is disabled.
#define IDC_START                       1001
#define IDC_PROGRESS                    1002
#define IDC_RESULT                      1003
#define IDC_STEP                        1004
#define IDC_ADD                         1005
#define IDC_TOTAL                       1006
#define IDC_REPORT                      1007
#define IDC_COUNTER_TITLE               1008
// Must stay below ID_RANGE_LARGE with no other command between them, since the message map sends
// the whole span to OnRange, which treats everything but this ID as 10000.
#define ID_RANGE_SMALL                  32771
#define ID_RANGE_LARGE                  32772

// Next default values for new objects
// 
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        130
#define _APS_NEXT_COMMAND_VALUE         32773
// One past the highest control ID, 1008.
#define _APS_NEXT_CONTROL_VALUE         1009
#define _APS_NEXT_SYMED_VALUE           107
#endif
#endif
