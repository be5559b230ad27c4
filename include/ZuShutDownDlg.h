// ZuShutDownDlg: the skinned, always-on-top countdown before a power action: a warning,
// a clock running down from 30 seconds, IDOK when the time is up, IDCANCEL on Cancel.
#pragma once

#include "CZuGroupBox.h"
#include "ZuButton.h"
#include "ZuSimpleDialog.h"
#include "ZuStatic.h"

#define IDD_ZU_SHUTDOWN 10003
#define IDC_ZU_SHUTDOWN_CLOCK 1000
#define IDC_ZU_SHUTDOWN_MESSAGE 1001
#define IDC_ZU_SHUTDOWN_LABEL 1002
#define IDC_ZU_SHUTDOWN_GROUP 1003
// An "act now" button a host's own template 10003 may add; the library's has none.
#define IDC_ZU_SHUTDOWN_ACTION 1004
// The countdown: one tick every 100 ms, 300 ticks.
#define ZU_SHUTDOWN_TIMER 1
#define ZU_SHUTDOWN_TICKS 300

class ORVALE_API ZuShutDownDlg : public ZuSimpleDialog {
public:
    explicit ZuShutDownDlg(CWnd* pParent = NULL);
    virtual ~ZuShutDownDlg();

    // The texts of the action to come (language strings 13102-13109); without one
    // of these the warning and the label stay empty.
    void Shutdown();
    void Hibernate();
    void Standby();
    // The product's exit; the text may name the product (its one %s).
    void KillMe();
    // Replaces the caption when not empty.
    void SetTitle(CString title) { m_strTitle = title; }
    // Kept for hosts; the dialog draws the skin's background.
    void SetBackImage(CString path) { m_strBackImage = path; }

    BOOL OnInitDialog() override;
    // Ends the dialog with IDOK once the countdown is over (the last tick or the
    // explicit action button call it then); Enter or an IDOK command from anywhere
    // else leaves a running countdown alone.
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // "hh:mm:ss" of the whole seconds in ticks (tenths of a second).
    static CString FormatRemaining(int ticks);

    ZuStatic m_clock;
    ZuStatic m_label;
    ZuStatic m_message;
    ZuButton m_btnCancel;
    CZuGroupBox m_groupBox;
    CString m_strMessage;
    CString m_strLabel;
    int m_nTicks;  // tenths of a second left
    CString m_strBackImage;
    CString m_strTitle;
    CFont m_fontClock;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnActionNow();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceWindowControl();
    void SetTexts(UINT messageId, UINT labelId);
    void ApplySkinColors();
    // The text in lines (at blanks) that fit the static text's width: it breaks
    // lines only at line feeds.
    static CString WrapToControl(ZuStatic& control, const CString& text);
};
