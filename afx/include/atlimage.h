// CImage: a bitmap a host owns and hands to controls (loaded from a file or attached),
// with its size and a transparent copy onto a device context.
#pragma once

#include "afxwin.h"

class CImage {
public:
    CImage() : m_hBitmap(NULL) {}
    ~CImage() { Destroy(); }

    operator HBITMAP() const { return m_hBitmap; }
    bool IsNull() const { return m_hBitmap == NULL; }
    // Takes ownership of the bitmap, deleting the one held before.
    void Attach(HBITMAP hBitmap) {
        Destroy();
        m_hBitmap = hBitmap;
    }
    HBITMAP Detach() {
        HBITMAP h = m_hBitmap;
        m_hBitmap = NULL;
        return h;
    }
    void Destroy() {
        if (m_hBitmap) ::DeleteObject(m_hBitmap);
        m_hBitmap = NULL;
    }
    // ".bmp" files only; E_FAIL when the file cannot be read as a bitmap.
    HRESULT Load(LPCTSTR pszFileName) {
        HBITMAP h = (HBITMAP)::LoadImageW(NULL, pszFileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        if (!h) return E_FAIL;
        Attach(h);
        return S_OK;
    }
    int GetWidth() const { return Size().cx; }
    int GetHeight() const { return Size().cy; }
    // Copies the whole image at (x, y), leaving pixels of crTransparent out.
    BOOL TransparentBlt(HDC hDestDC, int x, int y, UINT crTransparent) const {
        return TransparentBlt(hDestDC, x, y, GetWidth(), GetHeight(), crTransparent);
    }
    BOOL TransparentBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, UINT crTransparent) const {
        if (!m_hBitmap || !hDestDC) return FALSE;
        CDC* dest = CDC::FromHandle(hDestDC);
        CDC source;
        if (!source.CreateCompatibleDC(dest)) return FALSE;
        HGDIOBJ old = ::SelectObject(source.GetSafeHdc(), m_hBitmap);
        BOOL ok = dest->TransparentBlt(x, y, nWidth, nHeight, &source, 0, 0, GetWidth(), GetHeight(), crTransparent);
        ::SelectObject(source.GetSafeHdc(), old);
        return ok;
    }

private:
    CSize Size() const {
        BITMAP bm = {0};
        if (!m_hBitmap || !::GetObjectW(m_hBitmap, sizeof(bm), &bm)) return CSize(0, 0);
        return CSize(bm.bmWidth, bm.bmHeight);
    }
    HBITMAP m_hBitmap;  // owned
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
};
