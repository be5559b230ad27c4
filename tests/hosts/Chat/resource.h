//{{NO_DEPENDENCIES}}
// Microsoft Developer Studio generated include file.
// Used by Chat.rc
//
#define IDD_CHAT_DIALOG                 102
#define IDP_SOCKETS_INIT_FAILED         103
// Used as a format with one string argument, the listening address; the text in the string table
// must match the arguments ChatDlg.cpp passes.
#define IDS_LISTENING                   104
#define IDS_CONNECTED                   105
#define IDS_ACCEPTED                    106
#define IDS_SERVER_GOT                  107
#define IDS_CLIENT_GOT                  108
#define IDS_PEER_CLOSED                 109
// Its format takes two arguments in this order: a string naming the failed step, then the socket
// error as an integer.
#define IDS_SOCKET_ERROR                110
#define IDR_MAINFRAME                   128
#define IDC_PORT                        1000
#define IDC_LISTEN                      1001
#define IDC_STATUS                      1002
#define IDC_CONNECT                     1003
#define IDC_MESSAGE                     1004
#define IDC_SEND                        1005
#define IDC_SERVER_LOG                  1006
#define IDC_CLIENT_LOG                  1007
#define IDC_DISCONNECT                  1008
#define IDC_PEER                        1009

// Next default values for new objects
// 
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        129
#define _APS_NEXT_COMMAND_VALUE         32771
// The resource editor gives this number to the next new control, one past IDC_PEER at 1009.
#define _APS_NEXT_CONTROL_VALUE         1010
#define _APS_NEXT_SYMED_VALUE           111
#endif
#endif
