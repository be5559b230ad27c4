// ZuPicture: a bitmap or picture file as a static's face.
#include "ZuPicture.h"
#include "GlobalHelper.h"

// Shows a bitmap as the whole face of a static control and owns that bitmap's handle. Setters
// store the picture, mode or split values and invalidate with erasing, which leads to OnEraseBkgnd
// and through DoPaint to DrawFace. The loading, drawing and fitting helpers work on their
// arguments alone, so another window class can pass them its own handle.
IMPLEMENT_DYNAMIC(ZuPicture, CStatic)

BEGIN_MESSAGE_MAP(ZuPicture, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

ZuPicture::ZuPicture() : m_hPicture(NULL), m_nHSplit(0), m_nVSplit(0), m_nBgMode(ZPM_WHOLE) {}

ZuPicture::~ZuPicture() {
    // The window goes first, so that no erase can draw the bitmap after it is deleted.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    if (m_hPicture) ::DeleteObject(m_hPicture);
}

void ZuPicture::PreSubclassWindow() { CStatic::PreSubclassWindow(); }

HBITMAP ZuPicture::LoadPictureFile(LPCTSTR path) {
    if (!path || !*path) return NULL;
    size_t length = wcslen(path);
    // Compares just the last three characters, ignoring case: "face.BMP" takes the bitmap loader,
    // "face.png" the general one.
    if (length >= 3 && _wcsicmp(path + length - 3, L"bmp") == 0) return GlobalHelper::LoadBitmapPic(path);
    return GlobalHelper::LoadPictureEx(path);
}

// A missing picture gives a plain face in the button colour. Modes other than stretch and tile end
// in DrawPicture, and the split values are used in stretch mode alone.
void ZuPicture::DrawFace(CDC* pDC, const CRect& client, HBITMAP picture, int mode, int hSplit, int vSplit) {
    CRect area(client);
    if (!picture) {
        pDC->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
    } else if (mode == ZPM_STRETCH) {
        GlobalHelper::FillExtRect(pDC, area, picture, hSplit, vSplit);
    } else if (mode == ZPM_TILE) {
        GlobalHelper::FillRect(pDC, area, picture, 0);
    } else {
        GlobalHelper::DrawPicture(pDC, picture, &area, 0);
    }
}

BOOL ZuPicture::ReplacePicture(HBITMAP& picture, LPCTSTR path, CWnd* wnd) {
    // The old bitmap is gone before the load is tried: after a failed load or an empty path,
    // picture is NULL and the result FALSE.
    if (picture) ::DeleteObject(picture);
    picture = LoadPictureFile(path);
    if (wnd && wnd->GetSafeHwnd()) wnd->Invalidate(TRUE);
    return picture != NULL;
}

void ZuPicture::FitWindow(CWnd* wnd, HBITMAP picture) {
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return;
    CSize size = GlobalHelper::GetBitmapSize(picture);
    wnd->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ZuPicture::SetPictureFile(LPCTSTR path) { return ReplacePicture(m_hPicture, path, this); }

CSize ZuPicture::GetWindowSize() const { return GlobalHelper::GetBitmapSize(m_hPicture); }

void ZuPicture::SetSize() { FitWindow(this, m_hPicture); }

void ZuPicture::SetBgMode(int mode) {
    m_nBgMode = mode;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuPicture::SetSplitPos(int horizontal, int vertical) {
    m_nHSplit = horizontal;
    m_nVSplit = vertical;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuPicture::DoPaint(CDC* pDC, const CRect& client) {
    DrawFace(pDC, client, m_hPicture, m_nBgMode, m_nHSplit, m_nVSplit);
}

BOOL ZuPicture::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    DoPaint(pDC, client);
    return TRUE;
}

// The face is drawn when erasing; painting only validates.
void ZuPicture::OnPaint() { CPaintDC dc(this); }

void ZuPicture::OnPrintClient(CDC* pDC, UINT) {
    CRect client;
    GetClientRect(&client);
    DoPaint(pDC, client);
}
