// ZuTimeEdit: a ZuEdit for a duration hh:mm:ss typed in overwrite mode: digits only,
// the caret jumps over the colons, and an optional range refuses other values.
//
// Messages handled: WM_CHAR, WM_KEYDOWN, WM_SETFOCUS, reflected EN_KILLFOCUS (and
// those of ZuEdit). Notification posted to the parent: WM_TIMEEDIT_OUTOFRANGE with
// the control's id and 1 (above the maximum) or 0 (below the minimum).
#pragma once

#include "ZuEdit.h"

#ifndef WM_TIMEEDIT_OUTOFRANGE
#define WM_TIMEEDIT_OUTOFRANGE (WM_APP + 160)
#endif

class ORVALE_API ZuTimeEdit : public ZuEdit {
    DECLARE_DYNAMIC(ZuTimeEdit)
public:
    ZuTimeEdit();
    virtual ~ZuTimeEdit();

    // A valid time string becomes the text; anything else sets "00:00:00".
    void SetTime(LPCTSTR text);
    // The seconds as hh:mm:ss; negative times show as 00:00:00.
    void SetTime(int seconds);
    // The text in seconds, or -1 when it is not a valid time string.
    int GetCurrrentTime();
    void SetMaxTimeVale(int seconds) { m_nMaxTime = seconds; }
    void SetMinTimeVale(int seconds) { m_nMinTime = seconds; }
    void SetMaxTimeVale(LPCTSTR text) { m_nMaxTime = StringToTime(text); }
    void SetMinTimeVale(LPCTSTR text) { m_nMinTime = StringToTime(text); }
    // Non-zero: edits leaving [minimum, maximum] are refused and reported.
    void SetLimit(int limit) { m_nLimit = limit; }

    int m_nMinTime;
    int m_nMaxTime;
    int m_nLimit;

    // hh:mm:ss: 8 characters, ':' at 2 and 5, digits or spaces elsewhere, and no
    // digit above '5' at 3 and 6.
    static int IsValidTimeString(LPCTSTR text);
    static CString TimeToString(int seconds);
    static int StringToTime(LPCTSTR text);

protected:
    // Stores the changed text unless the range check refuses it.
    void CheckAndStore(const CString& text);
    void MoveCaret(int position);
    int Caret() const;
    CString Text() const;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnKillfocus();
    DECLARE_MESSAGE_MAP()

private:
    ZuTimeEdit(const ZuTimeEdit&) = delete;
    ZuTimeEdit& operator=(const ZuTimeEdit&) = delete;
};
