// ZuSimpleDialog: a small skinned popup (message and about boxes, countdowns) with a
// title bar carrying one close button, the skin section "CommonDlg" and corners
// shaped by the skin's corner bitmaps.
#pragma once

#include "ZuSkinDialog.h"

class ORVALE_API ZuSimpleDialog : public ZuSkinDialog {
public:
    // Both bases name a window handle; the dialog's own is the window's.
    using CDialog::m_hWnd;

    ZuSimpleDialog();
    ZuSimpleDialog(UINT templateId, CWnd* pParent = NULL);
    virtual ~ZuSimpleDialog();

    CString GetIniSection() override { return L"CommonDlg"; }
    BOOL GetEnableMoving() override { return TRUE; }
    BOOL GetEnableSizing() override { return FALSE; }
    BOOL OnInitDialog() override;
    // The base's skin, then the four corner regions ("RegionLT", "RegionRT",
    // "RegionLB", "RegionRB": 24-bit ".bmp" files whose non-black pixels are cut away).
    int LoadSkin(const wchar_t* skinFolder) override;

    HRGN m_hRgnLT;  // owned, each null when the skin has none
    HRGN m_hRgnRB;
    HRGN m_hRgnLB;
    HRGN m_hRgnRT;

protected:
    // The window rectangle less the corner regions, placed at their corners.
    void SetRegion();
    // Moves a control by (dx, dy) in client coordinates, keeping its size; nothing
    // when the dialog has no such control.
    void MoveControlWindow(int nID, int dx, int dy);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteRegions();
};
