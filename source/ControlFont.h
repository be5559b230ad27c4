// Private font copies of the skinned controls, and the font a control draws with.
#pragma once

#include <afxwin.h>

// A non-null font with a handle makes own a private copy of it (created on first
// use, replaced afterwards); a null font deletes the copy. own is owned by the caller.
void CopyControlFont(CFont*& own, CFont* source);
// The private copy when there is one, else the parent's WM_GETFONTEX answer, else the
// control's own font; null when all fail.
CFont* ControlFontEx(CFont* own, HWND control);
