// Shared test support: an empty registry of our own for HKEY_CURRENT_USER, a
// scratch folder, and file helpers.
#pragma once

#include <afxwin.h>
#include "TestFiles.h"
#include <functional>
#include <string>
#include <vector>

// Redirects HKEY_CURRENT_USER to a fresh, empty key for the object's lifetime,
// so that every test starts from an empty user registry.
class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    HKEY Root() const { return m_root; }

private:
    HKEY m_root = nullptr;
    std::wstring m_name;
};

// Points the temporary folder (TMP and TEMP, which GetTempPathW reads) at a folder
// for the object's lifetime; the previous values come back at the end.
class TempFolderScope {
public:
    explicit TempFolderScope(const wchar_t* folder);
    ~TempFolderScope();
    static void PointAt(const wchar_t* folder);

private:
    wchar_t m_saved[2][MAX_PATH];
    bool m_hadSaved[2] = {false, false};
};

// Makes a top-level window a child of a fresh outer window, placed at the given
// client rectangle of it, for the object's lifetime; top-level again at the end.
class InsideOuterWindow {
public:
    InsideOuterWindow(CWnd& inner, const CRect& placement);
    ~InsideOuterWindow();

private:
    CWnd& m_inner;
    CWnd m_outer;
};

// The window's top-left corner in screen coordinates.
CPoint ScreenTopLeft(CWnd& wnd);

// A fresh folder under the temporary folder, removed with its contents at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const CString& Path() const { return m_path; }
    // Path() + "\" + relative, creating the folders on the way.
    CString File(const wchar_t* relative) const;

private:
    CString m_path;
};

std::string ReadFileBytes(const wchar_t* path);
// Writes text as UTF-16 little-endian with a byte-order mark.
bool WriteUtf16File(const wchar_t* path, const std::wstring& text, bool withBom = true);
bool FileExists(const wchar_t* path);
// A file of the given size whose bytes are never written (sparse where the file
// system can), for limits on file sizes.
bool CreateFileOfSize(const wchar_t* path, long long size);
// The folder of the test executable, with its closing backslash: every program and
// library of the build lies there.
CString TestBinFolder();
// A 32-bit top-down memory surface to paint on and read back, filled with one colour
// to start (by default a marker colour no painter uses).
class Surface {
public:
    Surface(int width, int height, COLORREF fill = RGB(0xAB, 0xCD, 0xEF));
    ~Surface();
    CDC* DC() { return &m_dc; }
    CDC* dc() { return &m_dc; }
    COLORREF At(int x, int y);
    COLORREF Pixel(int x, int y) { return At(x, y); }
    // How many pixels have the colour, and the smallest rectangle holding them.
    int Count(COLORREF colour);
    // How many pixels inside the rectangle have the colour.
    int CountIn(const CRect& rect, COLORREF colour);
    CRect Bounds(COLORREF colour);
    bool SameAs(Surface& other);
    int w() const { return m_w; }
    int h() const { return m_h; }

private:
    int m_w, m_h;
    CDC m_dc;
    HBITMAP m_dib = NULL;
    DWORD* m_bits = nullptr;
    HGDIOBJ m_old = NULL;
};

// How many ASSERTs of the layer or the library failed while the action ran; they
// do not fail the test then (elsewhere every failed ASSERT does).
int CountAssertions(const std::function<void()>& action);

// The live GDI objects of the process. GetGuiResources returns 0 under Wine, but
// GetObjectType accepts a handle whose high word is zero as any generation.
int LiveGdiObjects();
// A screen-compatible bitmap whose pixel (x, y) is colour(x, y); the caller deletes it.
HBITMAP PatternBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& colour);
// One pixel of a bitmap that is selected nowhere.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);
// A 16 x 16 icon of one colour, every pixel opaque; the caller destroys it.
HICON SolidIcon(COLORREF colour);

// True when f() throws one of the layer's exceptions of class E (deleted here).
template <class E, class F>
bool ThrowsLayerException(F f) {
    try {
        f();
    } catch (E* e) {
        e->Delete();
        return true;
    }
    return false;
}

// True when f() throws the layer's CInvalidArgException (deleted here).
template <class F>
bool ThrowsInvalidArg(F f) {
    return ThrowsLayerException<CInvalidArgException>(f);
}
