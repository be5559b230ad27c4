// Screenshots of the demo: a window's pixels as they are on the screen, saved as
// PNG through the platform's imaging component.
#pragma once

#include <windows.h>

// Captures the window with its frame and writes it to path. TRUE on success.
BOOL SaveWindowPng(HWND hwnd, const wchar_t* path);
// Captures a rectangle of the screen (with every window over it) to path.
BOOL SaveScreenPng(const RECT& area, const wchar_t* path);
// Dispatches every queued message (a WM_QUIT among them is dropped).
void SettleMessages();
// Shows the window in front, repaints it with its children and frame and saves it
// to path like SaveWindowPng.
BOOL SaveRepaintedWindowPng(HWND hwnd, const wchar_t* path);
