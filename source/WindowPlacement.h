// Moves of child windows that happen only when the place changes: an unchanged
// SetWindowPos still costs the whole round of position messages.
#pragma once

#include <afxwin.h>

class WindowPlacement {
public:
    // The window's rectangle in its parent's client coordinates (screen coordinates
    // for a top-level window).
    static CRect Of(HWND wnd) {
        CRect rect;
        ::GetWindowRect(wnd, &rect);
        HWND parent = ::GetParent(wnd);
        if (parent && (::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD)) ::MapWindowPoints(NULL, parent, (LPPOINT)&rect, 2);
        return rect;
    }
    // SetWindowPos(NULL, x, y, cx, cy, flags) unless the window is already there
    // (SWP_NOMOVE compares the size only). TRUE when it moved or did not need to.
    static BOOL Move(CWnd* wnd, int x, int y, int cx, int cy, UINT flags) {
        HWND hwnd = wnd ? wnd->GetSafeHwnd() : NULL;
        if (!hwnd) return FALSE;
        CRect now = Of(hwnd);
        bool sameSize = now.Width() == cx && now.Height() == cy;
        bool samePlace = (flags & SWP_NOMOVE) || (now.left == x && now.top == y);
        if (sameSize && samePlace) return TRUE;
        return wnd->SetWindowPos(NULL, x, y, cx, cy, flags);
    }
};
