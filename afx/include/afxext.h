// Common controls, extensions and automation of the base layer; the window classes
// themselves are declared in afxwin.h, the common dialogs and sheets in afxdlgs.h.
#pragma once

#include "afxwin.h"
#include "afxdlgs.h"

// A push button (BS_OWNERDRAW) that shows one of up to four bitmaps: up, down (pressed),
// focused and disabled; a missing one falls back to the up bitmap.
// Handles (reflected) WM_DRAWITEM.
class AFX_CORE_API CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;

    // Loads the bitmaps along the resource chain. FALSE when the up bitmap is missing
    // or a named optional one could not be loaded (the others stay loaded).
    BOOL LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel = NULL,
                     LPCTSTR lpszBitmapResourceFocus = NULL, LPCTSTR lpszBitmapResourceDisabled = NULL);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // Subclasses the dialog's button nID and loads the bitmaps named after its caption
    // with "U", "D", "F" and "X" appended, then sizes the button to them. FALSE when
    // the button or its up bitmap is missing.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Resizes the button to the up bitmap.
    void SizeToContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;

protected:
    // The bitmap for an item state (ODS_SELECTED, ODS_FOCUS, ODS_DISABLED).
    CBitmap* BitmapForState(UINT itemState);
};
