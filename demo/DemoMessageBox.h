// A message box of the demo on the library's simple dialog: its skinned title bar
// with the close button, the skin's corners, a skinned OK button.
#pragma once

#include <Orvale.h>

class DemoMessageBox : public ZuSimpleDialog {
public:
    explicit DemoMessageBox(CWnd* parent);
    // Shown without a modal loop (for screenshots); destroy it with DestroyWindow.
    BOOL CreateModeless();

protected:
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    ZuButton m_ok;
    CWnd* m_pOwner;  // borrowed
};
