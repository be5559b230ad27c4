// ZuTimeEdit: the hh:mm:ss editor.
#include "ZuTimeEdit.h"

// Keeps an edit control's text in the form hh:mm:ss while the user overwrites it one character at
// a time. OnChar and OnKeyDown change a copy of the text, hand it to CheckAndStore, which stores
// or rejects it, and then place the caret. Erased digits become blanks, and losing the focus turns
// the result back into a full time.
IMPLEMENT_DYNAMIC(ZuTimeEdit, ZuEdit)

BEGIN_MESSAGE_MAP(ZuTimeEdit, ZuEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnEnKillfocus)
END_MESSAGE_MAP()

namespace {

const int kTimeLength = 8;
const wchar_t kZeroTime[] = L"00:00:00";

bool IsColon(int position) { return position == 2 || position == 5; }
// The tens of minutes and of seconds.
bool IsTens(int position) { return position == 3 || position == 6; }

// _wtoi skips leading blanks and stops at the first other character, so " 7" and "7 " both give 7
// and two blanks give 0.
int Field(LPCTSTR text, int at) {
    wchar_t field[3] = {text[at], text[at + 1], 0};
    return _wtoi(field);
}

}  // namespace

// The default maximum 359999 is 99:59:59, and limits are off until m_nLimit is nonzero.
ZuTimeEdit::ZuTimeEdit() : m_nMinTime(0), m_nMaxTime(359999), m_nLimit(0) {}

ZuTimeEdit::~ZuTimeEdit() {}

// A blank is accepted in place of a digit, because editing leaves blanks behind. Hours may reach
// 99.
int ZuTimeEdit::IsValidTimeString(LPCTSTR text) {
    if (!text || wcslen(text) != kTimeLength) return 0;
    for (int i = 0; i < kTimeLength; ++i) {
        wchar_t c = text[i];
        if (IsColon(i)) {
            if (c != L':') return 0;
        } else if (c != L' ' && (c < L'0' || c > L'9' || (IsTens(i) && c > L'5'))) {
            return 0;
        }
    }
    return 1;
}

// 3725 seconds give 1 hour, 2 minutes and 5 seconds, so "01:02:05".
CString ZuTimeEdit::TimeToString(int seconds) {
    if (seconds < 0) seconds = 0;
    int hours = seconds / 3600;
    int minutes = (seconds - hours * 3600) / 60;
    CString text;
    text.Format(L"%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

// Returns -1 for a malformed text, which keeps it apart from a valid 0.
int ZuTimeEdit::StringToTime(LPCTSTR text) {
    if (!IsValidTimeString(text)) return -1;
    return (Field(text, 0) * 60 + Field(text, 3)) * 60 + Field(text, 6);
}

// Sets the text directly, without the range check in CheckAndStore.
void ZuTimeEdit::SetTime(LPCTSTR text) { SetWindowText(IsValidTimeString(text) ? text : kZeroTime); }

void ZuTimeEdit::SetTime(int seconds) { SetWindowText(TimeToString(seconds)); }

int ZuTimeEdit::GetCurrrentTime() { return StringToTime(Text()); }

CString ZuTimeEdit::Text() const {
    CString text;
    GetWindowText(text);
    return text;
}

// With a selection, editing acts at its start.
int ZuTimeEdit::Caret() const {
    int start = 0, end = 0;
    GetSel(start, end);
    return start;
}

void ZuTimeEdit::MoveCaret(int position) {
    SendMessage(EM_SETSEL, position, position);
    SendMessage(EM_SCROLLCARET, 0, 0);
}

// Text out of range is dropped and the old text stays; the parent gets 1 for too late, 0 for too
// early. SetWindowText resets the caret, so callers must move it afterwards.
void ZuTimeEdit::CheckAndStore(const CString& text) {
    if (m_nLimit) {
        int seconds = StringToTime(text);
        BOOL above = seconds > m_nMaxTime;
        if (above || seconds < m_nMinTime) {
            HWND parent = ::GetParent(m_hWnd);
            if (parent) ::PostMessageW(parent, WM_TIMEEDIT_OUTOFRANGE, (WPARAM)GetDlgCtrlID(), above ? 1 : 0);
            return;
        }
    }
    SetWindowText(text);
}

void ZuTimeEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    CString text = Text();
    int p = Caret();
    // Every index below is checked against the text, which the host may have set
    // shorter than the pattern.
    if (nChar == VK_BACK) {
        // At 3 or 6 the character to the left is a colon, so the caret just steps over it.
        if (IsTens(p)) {
            MoveCaret(p - 1);
        } else if (p == 0) {
            Default();
        } else if (p - 1 < text.GetLength()) {
            text.SetAt(p - 1, L' ');
            CheckAndStore(text);
            MoveCaret(p - 1);
        }
        return;
    }
    if (nChar < L'0' || nChar > L'9' || p >= text.GetLength() || p >= kTimeLength || IsColon(p)) return;
    if (IsTens(p) && nChar > L'5') return;
    text.SetAt(p, (wchar_t)nChar);
    CheckAndStore(text);
    // After position 1 or 4 the caret skips the colon, landing on 3 or 6.
    MoveCaret(p == 1 || p == 4 ? p + 2 : p + 1);
}

void ZuTimeEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Keys other than Delete get the end position and so fall through to the base class.
    int p = nChar == VK_DELETE ? Caret() : kTimeLength;
    CString text = Text();
    if (p >= kTimeLength || p >= text.GetLength()) {
        ZuEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (!IsColon(p)) {
        text.SetAt(p, L' ');
        CheckAndStore(text);
    }
    MoveCaret(p + 1);
}

void ZuTimeEdit::OnSetFocus(CWnd* pOldWnd) {
    ZuEdit::OnSetFocus(pOldWnd);
    if (Text().IsEmpty()) SetWindowText(kZeroTime);
}

void ZuTimeEdit::OnEnKillfocus() {
    int seconds = GetCurrrentTime();
    SetWindowText(seconds < 0 ? CString(kZeroTime) : TimeToString(seconds));
}
