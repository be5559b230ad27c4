// Window capture into a 32-bit DIB section and PNG encoding with WIC.
#include "Screenshot.h"
#include <wincodec.h>
#include <vector>

namespace {

template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() { if (p) p->Release(); }
    T** operator&() { return &p; }
    T* operator->() { return p; }
};

BOOL WritePng(const wchar_t* path, const BYTE* bgra, int width, int height) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                (void**)&factory)))
        return FALSE;
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) || FAILED(stream->InitializeFromFilename(path, GENERIC_WRITE)))
        return FALSE;
    ComPtr<IWICBitmapEncoder> encoder;
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, NULL, &encoder)) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)))
        return FALSE;
    ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(encoder->CreateNewFrame(&frame, NULL)) || FAILED(frame->Initialize(NULL)) ||
        FAILED(frame->SetSize(width, height)))
        return FALSE;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    if (FAILED(frame->SetPixelFormat(&format))) return FALSE;
    // The encoder may ask for another layout; ours is 32-bit BGR, which PNG takes.
    if (FAILED(frame->WritePixels(height, width * 4, width * 4 * height, const_cast<BYTE*>(bgra))))
        return FALSE;
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// Wine draws a window into a surface of its own and copies that to the screen when
// the thread finds no message waiting (while it stays busy, at most every 50 ms
// after a paint): a screen read right after painting may show a half-copied
// window. A peek for a message nobody posts finds none and so copies everything.
void PushPaintingToScreen() {
    const UINT kNeverPosted = WM_APP + 0x3FFF;
    MSG none;
    PeekMessageW(&none, NULL, kNeverPosted, kNeverPosted, PM_NOREMOVE);
    GdiFlush();
}

}  // namespace

BOOL SaveWindowPng(HWND hwnd, const wchar_t* path) {
    RECT rc;
    if (!GetWindowRect(hwnd, &rc)) return FALSE;
    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return SaveScreenPng(rc, path);
}

BOOL SaveScreenPng(const RECT& rc, const wchar_t* path) {
    int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return FALSE;
    PushPaintingToScreen();

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HDC screen = GetDC(NULL);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    BOOL ok = FALSE;
    if (dib) {
        HDC mem = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(mem, dib);
        ok = BitBlt(mem, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
        GdiFlush();
        SelectObject(mem, old);
        DeleteDC(mem);
        if (ok) ok = WritePng(path, static_cast<const BYTE*>(bits), width, height);
        DeleteObject(dib);
    }
    ReleaseDC(NULL, screen);
    return ok;
}

void SettleMessages() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        DispatchMessageW(&msg);
    }
}

BOOL SaveRepaintedWindowPng(HWND hwnd, const wchar_t* path) {
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SettleMessages();
    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SettleMessages();
    return SaveWindowPng(hwnd, path);
}
