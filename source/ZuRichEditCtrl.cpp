// ZuRichEditCtrl: the rich-text log view.
#include "ZuRichEditCtrl.h"

// Shows coloured log text in a rich edit control. AddStatusText adds whole lines and can overwrite
// the last one, as a progress display needs, while AddProcessText puts styled text at a given
// place. Both build a CHARFORMAT and pass it to ReplaceStyled, and both clear the control when the
// text is NULL.
IMPLEMENT_DYNAMIC(ZuRichEditCtrl, CRichEditCtrl)

namespace {

// The last status text of any rich edit of the program ended in a carriage return.
bool s_bLastStatusEndedWithCR = false;

const BYTE kFixedModern = FIXED_PITCH | FF_MODERN;

CHARFORMAT MakeFormat(LONG height, COLORREF colour, const wchar_t* face) {
    CHARFORMAT format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET;
    // The height is in twips, twenty to a point: 165 is 8.25 points and 160 is 8.
    format.yHeight = height;
    format.crTextColor = colour;
    format.bCharSet = DEFAULT_CHARSET;
    format.bPitchAndFamily = kFixedModern;
    wcsncpy(format.szFaceName, face, LF_FACESIZE - 1);
    return format;
}

}  // namespace

ZuRichEditCtrl::ZuRichEditCtrl() {}

ZuRichEditCtrl::~ZuRichEditCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void ZuRichEditCtrl::ClearText() { SendMessage(WM_SETTEXT, 0, (LPARAM)L""); }

void ZuRichEditCtrl::ReplaceStyled(long start, long end, LPCTSTR text, CHARFORMAT& format) {
    SetSel(start, end);
    // The format goes on the selection before the text replaces it, so that the new text takes it
    // over.
    SetSelectionCharFormat(format);
    ReplaceSel(text, FALSE);
    SetSel(-1, -1);
}

void ZuRichEditCtrl::AddStatusText(LPCTSTR text, COLORREF colour) {
    if (!text) {
        ClearText();
        s_bLastStatusEndedWithCR = false;
        return;
    }
    long insert = GetTextLength();
    // Each status line is stored with a line feed, so the control ends in an empty line and the
    // last status is the second from the end. With "a" and "50%" there are three lines, and index
    // 1 is where "60%" replaces "50%".
    if (s_bLastStatusEndedWithCR) insert = LineIndex(GetLineCount() - 2);
    CString line(text);
    s_bLastStatusEndedWithCR = !line.IsEmpty() && line[line.GetLength() - 1] == L'\r';
    if (s_bLastStatusEndedWithCR) line.Delete(line.GetLength() - 1);
    if (line.IsEmpty() || line[line.GetLength() - 1] != L'\n') line += L'\n';
    CHARFORMAT format = MakeFormat(165, colour, L"Courier New");
    ReplaceStyled(insert, -1, line, format);
    SendMessage(EM_SCROLLCARET, 0, 0);
}

void ZuRichEditCtrl::AddProcessText(LPCTSTR text, COLORREF colour, int bold, int italic, int underline, UINT start,
                                    int end) {
    if (!text) {
        ClearText();
        return;
    }
    if (!*text) return;
    CHARFORMAT format = MakeFormat(160, colour, L"Tahoma");
    format.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    format.dwEffects = (bold ? CFE_BOLD : 0) | (italic ? CFE_ITALIC : 0) | (underline ? CFE_UNDERLINE : 0);
    // A start of 0 means "append", so this method cannot replace text from the very beginning.
    long from = start == 0 ? GetTextLength() : (long)start;
    ReplaceStyled(from, end, text, format);
}
