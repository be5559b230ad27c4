// A dialog stand-in for the control tests: records the WM_COMMANDs its children
// send and answers their font query (WM_GETFONTEX) with fontAnswer.
#pragma once

#include <afxwin.h>
#include <OrvaleMessages.h>
#include <vector>

class ControlParent : public CWnd {
public:
    std::vector<MSG> commands;
    CFont* fontAnswer = nullptr;  // borrowed; null lets the control fall back

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) commands.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
        if (message == WM_GETFONTEX) return (LRESULT)fontAnswer;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
