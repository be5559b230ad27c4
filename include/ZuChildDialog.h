// ZuChildDialog: a borderless skinned dialog embedded in another window, in place of
// a placeholder control (typically a group box) or at a position; it talks to its
// parent by posted messages. Enter and Escape inside it close nothing.
#pragma once

#include "ZuSkinDialog.h"

class ORVALE_API ZuChildDialog : public ZuSkinDialog {
public:
    // Both bases name a window handle; the dialog's own is the window's.
    using CDialog::m_hWnd;

    ZuChildDialog();
    ZuChildDialog(UINT templateId, CWnd* pParent = NULL);
    virtual ~ZuChildDialog();

    // The dialog template of the concrete child.
    virtual UINT GetTemplateId() = 0;

    // Creates the child over the placeholder (offsets from its top-left corner; null
    // is none) and fits the placeholder around it. FALSE, creating nothing, when the
    // parent has no such control or the dialog cannot be created.
    BOOL CreateChildDialog(CWnd* parent, UINT placeholderId, int childId, CRect* offsets);
    // Creates the child at the position moved by the offsets.
    BOOL CreateChildDialog(CWnd* parent, CRect* position, int childId, CRect* offsets);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL GetEnableSizing() override { return FALSE; }
    BOOL GetEnableMoving() override { return FALSE; }

    // Offsets that place a child inside a group box, below its caption.
    static CRect m_rcGrouBox;

    int m_nChildId;
    CWnd* m_pParentWnd;  // borrowed

protected:
    // Posts the message to the parent with the child identifier as wParam.
    BOOL PostMessageToParent(UINT message, LPARAM lParam);

private:
    BOOL CreateAt(CWnd* parent, int childId);
};
