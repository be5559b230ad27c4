// CDialog's modal and modeless life, and the dialog data exchange functions.
#define __USE_MINGW_ANSI_STDIO 0
#include "afxwin.h"
#include "afxwndimpl_.h"
#include <float.h>
#include <math.h>
#include <wchar.h>
#include <limits>
#include <string>

// Runs dialogs from template to result and moves data between their controls and members. DoModal
// or Create finds the template, CreateDlgIndirect makes the window, and WM_INITDIALOG arrives at
// OnInitDialog, which fills lists and loads the members into the controls through UpdateData.
// UpdateData passes one CDataExchange to DoDataExchange, whose DDX calls move values and whose DDV
// calls check the field just moved. A refused field reports, takes the focus and throws;
// UpdateData turns that into FALSE, so OnOK keeps the dialog open.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

#ifndef RT_DLGINIT
#define RT_DLGINIT MAKEINTRESOURCEW(240)
#endif

// --- data exchange ---

static void AFXAPI DefaultReportError(HWND hWndOwner, LPCTSTR lpszText) {
    ::MessageBoxW(hWndOwner, lpszText, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
}

// A replaceable hook: another function can take the prompts over, and null silences them while the
// exchange still fails.
void(AFXAPI* CDataExchange::s_pfnReportError)(HWND, LPCTSTR) = DefaultReportError;

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate),
      m_pDlgWnd(pDlgWnd),
      m_hWndLastControl(NULL),
      m_bEditLastControl(FALSE),
      m_bFailed(FALSE) {}

// Each DDX function starts here. The handle is remembered for the DDV call that follows and for
// Fail, which is why a check belongs directly after the exchange of its own field.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = m_pDlgWnd && m_pDlgWnd->m_hWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : NULL;
    if (!hWndCtrl) {
        // This marks the pass as failed without throwing: later DDX calls see m_bFailed and
        // return, and UpdateData gives FALSE.
        m_bFailed = TRUE;  // a member bound to a control that does not exist
        return NULL;
    }
    m_hWndLastControl = hWndCtrl;
    // Cleared for each control, so that Fail and DDV_MaxChars do not send edit messages to a
    // control that is not an edit.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    if (hWndCtrl) m_bEditLastControl = TRUE;
    return hWndCtrl;
}

IMPLEMENT_DYNAMIC(CUserException, CException)

void AFXAPI AfxThrowUserException() { throw new CUserException(); }

void CDataExchange::Fail() {
    // On loading there is no input to correct, so the focus stays where it is.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        // Selects the entire text, so that typing replaces the refused entry.
        if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    m_bFailed = TRUE;
    // Throwing leaves DoDataExchange at once, so fields after the refused one are not saved.
    // Fields saved before it keep their new values.
    AfxThrowUserException();
}

void CDataExchange::ReportError(LPCTSTR lpszText) {
    // Call this before Fail, which does not return. The prompt is then closed by the time Fail
    // moves the focus to the field.
    if (s_pfnReportError) s_pfnReportError(AfxSafeHwnd(m_pDlgWnd), lpszText);
}

namespace {

CString WindowTextOf(HWND hWnd) {
    int len = ::GetWindowTextLengthW(hWnd);
    // The extra character is for the terminator. The reported length may exceed the real one, so
    // the string is built from the count actually copied.
    std::wstring buf(len + 1, L'\0');
    int got = len > 0 ? ::GetWindowTextW(hWnd, &buf[0], len + 1) : 0;
    return got > 0 ? CString(buf.c_str(), got) : CString();
}

// Sets the text only when it changes: no flicker, no change notification for nothing.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR lpszNew) {
    // A null text counts as empty in the comparison.
    if (WindowTextOf(hWnd) != (lpszNew ? lpszNew : L"")) ::SetWindowTextW(hWnd, lpszNew);
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// A whole number between blanks; bUnsigned refuses a sign.
// A whole number between blanks: its sign and its magnitude, which must fit 64 bits.
bool ParseMagnitude(const CString& text, bool& negative, unsigned long long& magnitude) {
    const wchar_t* p = text.GetString();
    while (IsBlank(*p)) ++p;
    // For " -42 " this yields negative = true and magnitude 42. The sign must touch the digits,
    // and nothing but blanks may follow them, so "- 5" and "4 2" are refused.
    negative = false;
    if (*p == L'-' || *p == L'+') {
        negative = *p == L'-';
        ++p;
    }
    // At least one digit is required, which refuses an empty text and a lone sign.
    if (*p < L'0' || *p > L'9') return false;
    unsigned long long v = 0;
    while (*p >= L'0' && *p <= L'9') {
        const unsigned digit = (unsigned)(*p - L'0');
        // Tests before multiplying, so v cannot wrap. With v = 1844674407370955161 a digit 5
        // passes and gives exactly ULLONG_MAX, while for a digit 6 the bound drops to
        // 1844674407370955160 and the text is refused.
        if (v > (ULLONG_MAX - digit) / 10) return false;
        v = v * 10 + digit;
        ++p;
    }
    while (IsBlank(*p)) ++p;
    if (*p) return false;
    // Written on success only; the sign may have been stored even when the parse fails.
    magnitude = v;
    return true;
}

bool ParseInteger(const CString& text, bool bUnsigned, long long minVal, long long maxVal, long long& out) {
    bool negative = false;
    unsigned long long v = 0;
    // With bUnsigned a minus is refused even before zero; a leading plus is accepted.
    if (!ParseMagnitude(text, negative, v) || (bUnsigned && negative)) return false;
    // The cap of 4294967296 keeps the conversion and the negation below within long long. The
    // exact limits follow from minVal and maxVal, so this function serves types of up to 32 bits;
    // wider ones have their own parsers.
    if (v > 0xFFFFFFFFull + 1) return false;
    long long value = negative ? -(long long)v : (long long)v;
    if (value < minVal || value > maxVal) return false;
    out = value;
    return true;
}

bool ParseInteger64(const CString& text, LONGLONG& out) {
    bool negative = false;
    unsigned long long v = 0;
    if (!ParseMagnitude(text, negative, v)) return false;
    // The negative side reaches one further than the positive: 9223372036854775808 is accepted
    // with a minus and refused without.
    if (negative ? v > (unsigned long long)LLONG_MAX + 1 : v > (unsigned long long)LLONG_MAX) return false;
    // Negating in unsigned arithmetic avoids signed overflow for the smallest value: 0 - 2^63 is
    // 2^63 again, which converts to LLONG_MIN.
    out = negative ? (LONGLONG)(0 - v) : (LONGLONG)v;
    return true;
}

bool ParseUnsigned64(const CString& text, ULONGLONG& out) {
    bool negative = false;
    unsigned long long v = 0;
    // "-0" counts as zero here; other negative numbers are refused.
    if (!ParseMagnitude(text, negative, v) || (negative && v != 0)) return false;
    out = v;
    return true;
}

// An edit's text through parse (bool (const CString&, T&)) into the member, or the
// member as lpszFormat shows it; a text that does not parse prompts and fails.
template <class T, class Parse>
void ExchangeParsed(CDataExchange* pDX, int nIDC, T& value, Parse parse, LPCTSTR lpszFormat, LPCTSTR lpszPrompt) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) {
        // Parsed into a local first, so a refused text leaves the member with its old value.
        T parsed = 0;
        if (!parse(WindowTextOf(hWndCtrl), parsed)) {
            pDX->ReportError(lpszPrompt);
            pDX->Fail();
            return;
        }
        value = parsed;
    } else {
        CString text;
        // The value goes through a variable argument list, so lpszFormat must match the promoted
        // type of T. A BYTE, for example, arrives as an int and is shown with %u.
        text.Format(lpszFormat, value);
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

bool ParseReal(const CString& text, double& out) {
    const wchar_t* p = text.GetString();
    while (IsBlank(*p)) ++p;
    // A blank text is refused here, so an empty field is not read as 0.
    if (!*p) return false;
    wchar_t* end = NULL;
    double value = wcstod(p, &end);
    // wcstod moves end past what it understood: no movement means no number, and anything but
    // blanks left over, as in "1.5x", fails below.
    if (end == p) return false;
    while (IsBlank(*end)) ++end;
    // wcstod also reads "inf" and "nan" and gives infinity on overflow; isfinite refuses them.
    if (*end || !isfinite(value)) return false;
    out = value;
    return true;
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, bool bUnsigned, long long minVal, long long maxVal,
                     LPCTSTR lpszFormat, LPCTSTR lpszPrompt) {
    // Adapts ParseInteger to the form ExchangeParsed expects.
    auto parse = [=](const CString& text, T& out) {
        long long parsed = 0;
        if (!ParseInteger(text, bUnsigned, minVal, maxVal, parsed)) return false;
        // The narrowing loses nothing as long as the limits passed in lie within T, so a new
        // overload must give its type's own range.
        out = (T)parsed;
        return true;
    };
    ExchangeParsed(pDX, nIDC, value, parse, lpszFormat, lpszPrompt);
}

template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int nDigits) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        // A number too large for the member would become infinity: it is refused too.
        if (!ParseReal(WindowTextOf(hWndCtrl), parsed) || fabs(parsed) > (double)std::numeric_limits<T>::max()) {
            pDX->ReportError(L"Please enter a number.");
            pDX->Fail();
            return;
        }
        value = (T)parsed;
    } else {
        CString text;
        // nDigits counts significant digits, not decimals. With six of them a float 0.1 shows as
        // 0.1 and not as 0.100000001.
        text.Format(L"%.*g", nDigits, (double)value);
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

// The checks run on saving only, after the exchange of their own field.
bool ShouldValidate(CDataExchange* pDX) { return pDX->m_bSaveAndValidate && !pDX->m_bFailed; }

// The prompt must come first, because Fail throws.
void FailRange(CDataExchange* pDX, const CString& prompt) {
    pDX->ReportError(prompt);
    pDX->Fail();
}

// Fails the exchange with the formatted prompt unless the value is in range.
void ValidateRange(CDataExchange* pDX, bool bInRange, LPCTSTR lpszFormat, ...) {
    // On loading, the check is skipped: an initial value outside the range is shown without
    // complaint and refused if it is still there on saving.
    if (!ShouldValidate(pDX) || bInRange) return;
    va_list args;
    va_start(args, lpszFormat);
    CString prompt;
    // The arguments are read as lpszFormat says, so their types must match it exactly; the
    // compiler does not convert them.
    prompt.FormatV(lpszFormat, args);
    va_end(args);
    FailRange(pDX, prompt);
}

}  // namespace

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // DoDataExchange runs on each UpdateData, but a control may be subclassed just once. An object
    // that already has a window is therefore passed over, whichever direction the exchange has.
    if (pDX->m_bFailed || rControl.m_hWnd) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (!rControl.SubclassWindow(hWndCtrl)) pDX->Fail();  // already someone else's
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!hWndCtrl) return;
    // Any text is acceptable for a string member, so nothing is parsed and no prompt can arise
    // here; limits are left to DDV_MaxChars.
    if (pDX->m_bSaveAndValidate) value = WindowTextOf(hWndCtrl);
    else SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    // The limits are those of the type, so a number that does not fit is refused instead of being
    // cut down.
    ExchangeInteger(pDX, nIDC, value, false, INT_MIN, INT_MAX, L"%d", L"Please enter an integer.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeInteger(pDX, nIDC, value, false, LONG_MIN, LONG_MAX, L"%ld", L"Please enter an integer.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) {
    // Goes past ExchangeInteger, whose parser stops at 32-bit magnitudes.
    ExchangeParsed(pDX, nIDC, value, ParseInteger64, L"%lld", L"Please enter an integer.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) {
    ExchangeParsed(pDX, nIDC, value, ParseUnsigned64, L"%llu", L"Please enter a positive integer.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value, true, 0, UINT_MAX, L"%u", L"Please enter a positive integer.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) {
    ExchangeInteger(pDX, nIDC, value, true, 0, ULONG_MAX, L"%lu", L"Please enter a positive integer.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    // "256" is refused by the limit of 255 instead of wrapping to 0.
    ExchangeInteger(pDX, nIDC, value, true, 0, 255, L"%u", L"Please enter an integer between 0 and 255.");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    ExchangeInteger(pDX, nIDC, value, false, SHRT_MIN, SHRT_MAX, L"%hd", L"Please enter an integer.");
}
// FLT_DIG and DBL_DIG are the decimal digits the types hold reliably, 6 and 15 here.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // The member holds 0 for unchecked, 1 for checked and 2 for the indeterminate state of a
    // three-state box. On loading, a value outside 0 to 2 shows as unchecked.
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0);
    else ::SendMessageW(hWndCtrl, BM_SETCHECK, (value < 0 || value > 2) ? 0 : value, 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // The member is the zero-based position of the checked button within its group, with -1 for
    // none. nIDC must name the first button. Since the WS_GROUP test comes after each step, the
    // first button's own WS_GROUP does not end the loop.
    int found = -1, iButton = 0;
    // The group runs from the first button up to the next control with WS_GROUP.
    do {
        // Other controls inside the group are skipped and not counted: with a button, a label and
        // two more buttons, the last one has index 2.
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) != 0) found = iButton;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            ++iButton;
        }
        // Follows the z-order, which for a dialog is the order of controls in the template, so
        // reordering them there changes the meaning of stored values.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl && !(::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP));
    if (pDX->m_bSaveAndValidate) value = found;
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // -1 stands for no selection in both directions: CB_GETCURSEL returns CB_ERR, and setting -1
    // clears the selection.
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0);
    else ::SendMessageW(hWndCtrl, CB_SETCURSEL, index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) {
        // Reads the text shown, so in an editable combo box a typed entry missing from the list is
        // saved as well.
        value = WindowTextOf(hWndCtrl);
    } else if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString()) == CB_ERR) {
        SetWindowTextIfChanged(hWndCtrl, value);  // an edit combo shows the text anyway
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) {
        value = WindowTextOf(hWndCtrl);
        return;
    }
    // Compares whole entries, still ignoring case; -1 starts the search at the top of the list.
    int i = (int)::SendMessageW(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value.GetString());
    if (i != CB_ERR) ::SendMessageW(hWndCtrl, CB_SETCURSEL, i, 0);
    else SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // As with the combo box, -1 means no selection. LB_GETCURSEL gives a meaningful answer for
    // single-selection lists.
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
    else ::SendMessageW(hWndCtrl, LB_SETCURSEL, index, 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) {
        int i = (int)::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
        // Without a selection there is no entry to measure, so the length message is not sent and
        // the member becomes empty below.
        int len = i == LB_ERR ? 0 : (int)::SendMessageW(hWndCtrl, LB_GETTEXTLEN, i, 0);
        if (i == LB_ERR || len == LB_ERR) {
            value.Empty();
            return;
        }
        // LB_GETTEXT writes a terminator after the text, hence one character more than the length.
        std::wstring buf(len + 1, L'\0');
        int got = (int)::SendMessageW(hWndCtrl, LB_GETTEXT, i, (LPARAM)&buf[0]);
        value = got > 0 ? CString(buf.c_str(), got) : CString();
    } else {
        ::SendMessageW(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString());
    }
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    if (pDX->m_bSaveAndValidate) {
        // Reading the selected entry is the same for both functions; they differ in how loading
        // searches the list.
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    int i = (int)::SendMessageW(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value.GetString());
    // Without an exact match the current selection stays, since a list box has no edit part to
    // show the text in.
    if (i != LB_ERR) ::SendMessageW(hWndCtrl, LB_SETCURSEL, i, 0);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessageW(hWndCtrl, TBM_GETPOS, 0, 0);
    else ::SendMessageW(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // SB_CTL says that the handle is itself a scroll bar, not a window with one along its edge.
    if (pDX->m_bSaveAndValidate) value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // The four fields are packed with the first in the highest byte: fields 1, 2, 3 and 4 make
    // 0x01020304.
    if (pDX->m_bSaveAndValidate) ::SendMessageW(hWndCtrl, IPM_GETADDRESS, 0, (LPARAM)&value);
    else ::SendMessageW(hWndCtrl, IPM_SETADDRESS, 0, value);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bFailed) return;
    if (!pDX->m_bSaveAndValidate) {
        // On loading, the limit goes into the edit itself, so the user cannot type past it. Combo
        // boxes are prepared without the edit mark and do not receive the message.
        if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
            ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
        return;
    }
    // Still needed on saving, because EM_LIMITTEXT restricts typing but not text set by the
    // program. Exactly nChars characters pass.
    if (value.GetLength() > nChars) {
        CString prompt;
        prompt.Format(L"Enter no more than %d characters.", nChars);
        FailRange(pDX, prompt);
    }
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Both ends belong to the range. The member already holds the new value at this point, because
    // the DDX call before it stored it.
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter an integer between %d and %d.", minVal,
                  maxVal);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter an integer between %u and %u.", minVal,
                  maxVal);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter an integer between %ld and %ld.", minVal,
                  maxVal);
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter an integer between %lu and %lu.", minVal,
                  maxVal);
}

void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) {
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter an integer between %lld and %lld.", minVal,
                  maxVal);
}

void AFXAPI DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal) {
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter an integer between %llu and %llu.", minVal,
                  maxVal);
}

// Sets the slider's range to the limits; an initial value outside them is the
// program's mistake, and the slider is left as it is.
void AFXAPI DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    // Checked ahead of the failure test, so wrong limits show up even in a pass that has already
    // failed.
    ENSURE_ARG(minVal <= maxVal);
    // Works on the control that the preceding DDX_Slider call prepared.
    if (pDX->m_bFailed || !pDX->m_hWndLastControl) return;
    if (!pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        TRACE(L"DDV_MinMaxSlider: the initial value of control %d is out of range\n",
              ::GetDlgCtrlID(pDX->m_hWndLastControl));
        return;
    }
    ::SendMessageW(pDX->m_hWndLastControl, TBM_SETRANGEMIN, FALSE, (LPARAM)minVal);
    ::SendMessageW(pDX->m_hWndLastControl, TBM_SETRANGEMAX, TRUE, (LPARAM)maxVal);
}

void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    // BYTE values widen to UINT without loss, so the unsigned check and its prompt serve here too.
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    DDV_MinMaxInt(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
    // FLT_DIG feeds the asterisk in %.*g before each limit, so the order of these arguments has to
    // follow the format.
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter a number between %.*g and %.*g.", FLT_DIG,
                  (double)minVal, FLT_DIG, (double)maxVal);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
    ValidateRange(pDX, value >= minVal && value <= maxVal, L"Please enter a number between %.*g and %.*g.", DBL_DIG,
                  minVal, DBL_DIG, maxVal);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // Each pass has its own state, so a failure does not carry over to the next UpdateData.
    CDataExchange dx(this, bSaveAndValidate);
    // Setting control texts sends change notifications that are not the user's.
    AfxWndState* st = AfxGetWndState();
    // The former value is kept and put back on each way out, which lets an update run inside
    // another one.
    HWND hOldLockout = st->hLockoutNotifyWindow;
    st->hLockoutNotifyWindow = m_hWnd;
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The exception was thrown as a pointer from new, so it has to be deleted here.
        e->Delete();  // the field has told the user already
        // An override of DoDataExchange may throw a user exception itself without going through
        // Fail, which would leave the flag clear.
        dx.m_bFailed = TRUE;
    } catch (...) {
        // Other exceptions are not the exchange's business: the lockout is lifted and they travel
        // on to the caller.
        st->hLockoutNotifyWindow = hOldLockout;
        throw;
    }
    st->hLockoutNotifyWindow = hOldLockout;
    // Also FALSE when a control was missing, though nothing was thrown and no prompt appeared.
    return !dx.m_bFailed;
}

// A window without an override has nothing to exchange, so its UpdateData succeeds.
void CWnd::DoDataExchange(CDataExchange*) {}

// --- template helpers ---

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName) {
    if (!lpszResourceName) return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hRes = ::FindResourceW(hInst, lpszResourceName, RT_DLGINIT);
    if (!hRes) return TRUE;  // most templates have no initial data
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    LPVOID pData = hData ? ::LockResource(hData) : NULL;
    // Data that exists but cannot be loaded is a failure, unlike data that does not exist.
    return pData ? ExecuteDlgInit(pData) : FALSE;
}

// Initial list and combo box strings: records of control id, message, length and
// an 8-bit string, ended by a zero id.
BOOL CWnd::ExecuteDlgInit(LPVOID lpResource) {
    if (!lpResource) return TRUE;
    // A record has an 8-byte head: id at 0, message at 2, length at 4, data from 8. With a length
    // of 6 for "Apple" and its terminator, the next record begins 14 bytes on.
    const BYTE* p = (const BYTE*)lpResource;
    BOOL bSuccess = TRUE;
    for (;;) {
        WORD nIDC = *(const WORD*)p;
        if (nIDC == 0) break;
        WORD nMsg = *(const WORD*)(p + 2);
        DWORD dwLen = *(const DWORD*)(p + 4);
        const char* data = (const char*)(p + 8);
        if (nMsg == 0x0401) nMsg = LB_ADDSTRING;  // the 16-bit message numbers of the format
        else if (nMsg == 0x0403) nMsg = CB_ADDSTRING;
        if (nMsg == LB_ADDSTRING || nMsg == CB_ADDSTRING) {
            // The text ends at its terminator or at the record's length, whichever comes first, so
            // a string without a terminator does not run into the next record.
            DWORD n = 0;
            while (n < dwLen && data[n]) ++n;
            std::wstring text = AfxConvertToWide(data, (int)n);
            // Negative results are LB_ERR and LB_ERRSPACE or their combo box twins. The failure is
            // remembered and the remaining strings are still added.
            if (::SendDlgItemMessageW(m_hWnd, nIDC, nMsg, 0, (LPARAM)text.c_str()) < 0) bSuccess = FALSE;
        }
        // Records with another message are stepped over as well, which keeps the reading in step.
        p += 8 + dwLen;
    }
    return bSuccess;
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
    // One object wraps one window, so a dialog that is already open cannot be created again.
    if (!lpDialogTemplate || m_hWnd) return FALSE;
    if (!hInst) hInst = AfxGetResourceHandle();
    // Both must be set before the window is created, because OnInitDialog runs inside that call
    // and may already end the dialog. A dialog that never gets a result reports -1.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    // AfxDlgProc finds the dialog object by its window handle while creation is still under way,
    // so the object has to be attached from within the creation.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, AfxSafeHwnd(pParentWnd), AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();  // the window never existed
        return FALSE;
    }
    // A failed creation destroyed the window and may have deleted the object.
    if (!hWnd) return FALSE;
    if (!(m_nFlags & WF_CONTINUEMODAL)) {
        // EndDialog during OnInitDialog: the dialog is over before it began.
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

// --- CDialog ---

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        // The result goes back to Windows: TRUE lets it set the focus to the first control, FALSE
        // says the dialog has placed it. A window that is not a CDialog gets TRUE.
        return pDlg ? pDlg->OnInitDialog() : TRUE;
    }
    // FALSE leaves the message to the default dialog handling.
    return FALSE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_nIDHelp(0),
      m_lpszTemplateName(NULL),
      m_hDialogTemplate(NULL),
      m_lpDialogTemplate(NULL),
      m_lpDialogInit(NULL),
      m_pParentWnd(NULL),
      m_hWndTop(NULL) {}

// Nothing is loaded yet; DoModal looks the template up when it runs.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    // A numeric template name doubles as the help id, while a string name leaves it at 0.
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_pParentWnd = pParentWnd;
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog() {}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // A help id that is already set takes precedence over the template's.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, (LPCWSTR)RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, (LPCWSTR)RT_DIALOG);
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : NULL;
    LPCDLGTEMPLATE lpTemplate = hTemplate ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : NULL;
    if (!lpTemplate) return FALSE;
    // Without a parent a suitable owner is looked up, so the dialog does not float free of the
    // application's windows.
    if (!pParentWnd) pParentWnd = CWnd::FromHandle(CWnd::GetSafeOwner_(NULL, NULL));
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
    if (!pParentWnd) pParentWnd = CWnd::FromHandle(CWnd::GetSafeOwner_(NULL, NULL));
    // Stored before creation, since OnInitDialog reads it during the call below.
    m_lpDialogInit = lpDialogInit;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, NULL);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
    LPCDLGTEMPLATE lpTemplate = hDialogTemplate ? (LPCDLGTEMPLATE)::GlobalLock(hDialogTemplate) : NULL;
    if (!lpTemplate) return FALSE;
    // The lock has to cover the whole creation, which reads the template. Afterwards the window no
    // longer needs it.
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd, NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
    // Only remembers the pieces; no window appears until DoModal, so template and initial data
    // must stay valid until that returns.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    m_lpDialogInit = lpDialogInit;
    return lpDialogTemplate != NULL;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
    // The handle is locked in DoModal and not before, so the memory must not be freed in between.
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    return hDialogTemplate != NULL;
}

HWND CDialog::PreModal() {
    // Gives the window that will own the dialog and fills m_hWndTop with the one PostModal has to
    // enable again.
    return CWnd::GetSafeOwner_(AfxSafeHwnd(m_pParentWnd), &m_hWndTop);
}

void CDialog::PostModal() {
    // The window may have been destroyed while the dialog was up, hence the test.
    if (m_hWndTop && ::IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = NULL;
}

INT_PTR CDialog::DoModal() {
    // A template name wins over a memory handle, and the handle over a direct pointer.
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    HGLOBAL hTemplate = m_hDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    bool bGlobal = hTemplate != NULL;
    if (m_lpszTemplateName) {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, (LPCWSTR)RT_DIALOG);
        HRSRC hResource = ::FindResourceW(hInst, m_lpszTemplateName, (LPCWSTR)RT_DIALOG);
        hTemplate = hResource ? ::LoadResource(hInst, hResource) : NULL;
        // Resource memory is locked with LockResource and needs no unlock; bGlobal records whether
        // GlobalUnlock is due at the end.
        bGlobal = false;
    }
    if (hTemplate) lpTemplate = (LPCDLGTEMPLATE)(bGlobal ? ::GlobalLock(hTemplate) : ::LockResource(hTemplate));
    // Leaves before the parent is disabled, so there is nothing to undo.
    if (!lpTemplate) return -1;

    HWND hWndParent = PreModal();
    AfxUnhookWindowCreate();
    BOOL bEnableParent = FALSE;
    // Only a parent that was enabled is disabled, and only then enabled again. One that another
    // modal dialog had already disabled must stay that way.
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst)) {
        if (m_nFlags & WF_CONTINUEMODAL) {
            DWORD dwFlags = MLF_SHOWONIDLE;
            // With DS_NOIDLEMSG the dialog asks that its owner not receive WM_ENTERIDLE while the
            // loop is idle.
            if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        // The dialog is hidden but kept alive until the parent has been enabled.
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The parent must be enabled before the dialog is destroyed. Windows does not activate a
    // disabled window, so in the other order the activation could pass to another application.
    if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
    if (hWndParent && m_hWnd && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
    DestroyWindow();
    PostModal();
    if (bGlobal) ::GlobalUnlock(hTemplate);
    // Still -1 from CreateDlgIndirect when the creation failed or the dialog ended itself with -1.
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    // Nothing here destroys the window: the loop ends, the window is hidden, and DoModal destroys
    // it afterwards. A modeless dialog has to call DestroyWindow itself.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
    // Lists are filled before the members are loaded, because an exchange by index or string can
    // only select entries that exist. Data given in memory takes the place of the template's
    // resource.
    BOOL bDlgInit = m_lpDialogInit ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
    if (!bDlgInit || !UpdateData(FALSE)) {
        // A failed load ends the dialog at once, and DoModal returns -1. A control id in
        // DoDataExchange that the template lacks leads here.
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnSetFont(CFont*) {}

void CDialog::OnOK() {
    // When a field is refused the dialog stays open; the user has seen the prompt, and the field
    // has the focus.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

// No UpdateData here, so cancelling does not store what the user typed.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Converts dialog units to pixels in place, based on the dialog's font, so the window must exist.
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
// With lParam zero, wParam is a direction: 0 goes forward, nonzero goes back.
void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // A nonzero lParam makes wParam a window handle. The message is used rather than SetFocus
    // because it also updates the default button's border.
    if (pWndCtrl) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
// When a default button exists, the low word is its id and the high word DC_HASDEFID; otherwise
// the result is 0. Take LOWORD before comparing ids.
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Dialog keys such as Tab and Enter are handled after the base class has had its chance at the
    // message.
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    return PreTranslateInput(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The dialog's own handlers come first, then the parent, then the thread. An id of 0x8001 may
    // travel on, while a control id such as 1001 (0x3E9) and a system command such as 0xF060 stop
    // here.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Only menu-style commands (0x8000 up to the system commands) travel on.
    if ((nCode != CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI) || !(nID & 0x8000) || nID >= 0xF000) return FALSE;
    CWnd* pOwner = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    // The comparison with this keeps a command from coming straight back to the same dialog.
    if (pOwner && pOwner != this && pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinThread* pThread = AfxGetThread();
    return pThread && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
    // Windows sends WM_SETFONT before WM_INITDIALOG, so an OnSetFont override runs while the
    // members have not yet been loaded into the controls.
    OnSetFont(CFont::FromHandle((HFONT)wParam));
    return Default();
}
