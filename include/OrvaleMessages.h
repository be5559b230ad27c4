// Window messages the skinned frame's windows send one another.
// Fixed values: skins and hosts built against older releases rely on them.
#pragma once

#define WM_CANCELMENU    0x0401
#define WM_GETFONTEX     0x0463
#define WM_HIDETIPS      0x0464
#define WM_SLIDER_NOTIFY 0x0465
