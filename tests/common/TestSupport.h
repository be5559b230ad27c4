// Shared test support: an empty registry of our own for HKEY_CURRENT_USER, a
// scratch folder, and file helpers.
#pragma once

#include <afxwin.h>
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
bool WriteFileBytes(const wchar_t* path, const std::string& bytes);
// Writes text as UTF-16 little-endian with a byte-order mark.
bool WriteUtf16File(const wchar_t* path, const std::wstring& text, bool withBom = true);
bool FileExists(const wchar_t* path);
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

// The live GDI objects of the process. GetGuiResources returns 0 under Wine, but
// GetObjectType accepts a handle whose high word is zero as any generation.
int LiveGdiObjects();
// A 24-bit bottom-up ".bmp" file of width x height whose pixel (x, y), counted from
// the top, is colour(x, y).
std::string Bmp24File(int width, int height, const std::function<COLORREF(int x, int y)>& colour);

// True when f() throws the layer's CInvalidArgException (deleted here).
template <class F>
bool ThrowsInvalidArg(F f) {
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}
