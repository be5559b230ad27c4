// A plain host window that answers the font query WM_GETFONTEX with its own font,
// as a skinned dialog does.
#pragma once

#include <afxwin.h>
#include <OrvaleMessages.h>

class FontHost : public CWnd {
public:
    CFont font;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETFONTEX) return (LRESULT)&font;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
