// A visible parent window for control tests that records the messages its children
// send it and answers WM_GETFONTEX, and solid or patterned screen bitmaps.
#pragma once

#include <afxwin.h>
#include <OrvaleMessages.h>
#include <functional>
#include <vector>

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class ControlHost : public CWnd {
public:
    CFont* fontAnswer = nullptr;  // borrowed; the WM_GETFONTEX answer
    std::vector<RecordedMessage> received;

    BOOL Open(int width = 480, int height = 320) {
        return CreateEx(0, NULL, L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, width, height, NULL,
                        NULL);
    }
    // A child of a predefined class, for a control object to subclass.
    HWND Child(const wchar_t* cls, DWORD style, int x, int y, int w, int h, int id = 77, const wchar_t* text = L"") {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, m_hWnd,
                               (HMENU)(INT_PTR)id, NULL, NULL);
    }
    // The recorded messages of one kind.
    std::vector<RecordedMessage> Of(UINT message) const {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& m : received)
            if (m.message == message) found.push_back(m);
        return found;
    }
    // Delivers what was posted to the thread (time-edit range reports and the like).
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETFONTEX) return (LRESULT)fontAnswer;
        if (message >= WM_USER && message != WM_GETFONTEX) received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A screen-compatible bitmap of width x height whose pixel (x, y) is colour(x, y).
inline void MakeBitmap(CBitmap& bitmap, int width, int height, const std::function<COLORREF(int, int)>& colour) {
    CClientDC screen(NULL);
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) dc.SetPixel(x, y, colour(x, y));
    dc.SelectObject(old);
}

inline void MakeSolidBitmap(CBitmap& bitmap, int width, int height, COLORREF colour) {
    MakeBitmap(bitmap, width, height, [=](int, int) { return colour; });
}
