// CFontDialog: the system's font chooser.
#include "afxdlgs.h"

// Wraps ChooseFontW: the constructors fill the CHOOSEFONT structure m_cf and its LOGFONT m_lf,
// DoModal runs the chooser on them, and the results are read back from the same two members.
// InitFontDialog has to run before any other write to m_cf, because it zeroes the whole structure.
// The CHARFORMAT constructor and GetCharFormat mirror each other: attributes missing from the mask
// become CF_NO...SEL flags on the way in, and those flags keep them out of the mask on the way
// back.
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {

const int kTwipsPerInch = 1440;

// Pixels per logical inch vertically of the printer, else of the screen.
int LogPixelsY(CDC* pdcPrinter) {
    if (pdcPrinter) return ::GetDeviceCaps(pdcPrinter->m_hAttribDC ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC, LOGPIXELSY);
    HDC hdc = ::GetDC(NULL);
    int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(NULL, hdc);
    return dpi;
}

}  // namespace

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    memset(&m_lf, 0, sizeof m_lf);
    InitFontDialog(dwFlags, pdcPrinter);
    // The caller's structure is copied, so the user's choice lands in m_lf and never in
    // *lplfInitial.
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

CFontDialog::CFontDialog(const CHARFORMAT& charformat, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    memset(&m_lf, 0, sizeof m_lf);
    InitFontDialog(dwFlags, pdcPrinter);
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT | FillInLogFont(charformat, pdcPrinter);
    if (charformat.dwMask & CFM_COLOR)
        m_cf.rgbColors = (charformat.dwEffects & CFE_AUTOCOLOR) ? ::GetSysColor(COLOR_WINDOWTEXT) : charformat.crTextColor;
}

void CFontDialog::InitFontDialog(DWORD dwFlags, CDC* pdcPrinter) {
    memset(&m_cf, 0, sizeof m_cf);
    m_szStyleName[0] = L'\0';
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.lpLogFont = &m_lf;
    // The hook procedure set below is only called when CF_ENABLEHOOK is set, so the two go
    // together.
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = (LPCFHOOKPROC)HookProc;
    if (pdcPrinter) {
        m_cf.hDC = pdcPrinter->m_hAttribDC ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

DWORD CFontDialog::FillInLogFont(const CHARFORMAT& cf, CDC* pdcPrinter) {
    DWORD dwFlags = 0;
    // Twips to pixels: 240 twips (12 points) at 96 dpi gives 240 * 96 / 1440 = 16, stored as -16
    // because a negative height asks for character height rather than cell height.
    if (cf.dwMask & CFM_SIZE) m_lf.lfHeight = -::MulDiv(cf.yHeight, LogPixelsY(pdcPrinter), kTwipsPerInch);
    else dwFlags |= CF_NOSIZESEL;
    if (cf.dwMask & CFM_FACE) {
        m_lf.lfPitchAndFamily = cf.bPitchAndFamily;
        ::lstrcpynW(m_lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
    } else {
        dwFlags |= CF_NOFACESEL;
    }
    m_lf.lfCharSet = (cf.dwMask & CFM_CHARSET) ? cf.bCharSet : DEFAULT_CHARSET;
    // One style list covers both weight and slant, so it starts blank unless both are known; a
    // mask with CFM_BOLD alone still sets CF_NOSTYLESEL.
    if ((cf.dwMask & (CFM_ITALIC | CFM_BOLD)) != (CFM_ITALIC | CFM_BOLD)) dwFlags |= CF_NOSTYLESEL;
    m_lf.lfWeight = (cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    m_lf.lfItalic = (cf.dwMask & CFM_ITALIC) && (cf.dwEffects & CFE_ITALIC);
    m_lf.lfUnderline = (cf.dwMask & CFM_UNDERLINE) && (cf.dwEffects & CFE_UNDERLINE);
    m_lf.lfStrikeOut = (cf.dwMask & CFM_STRIKEOUT) && (cf.dwEffects & CFE_STRIKEOUT);
    return dwFlags;
}

void CFontDialog::GetCharFormat(CHARFORMAT& cf) const {
    cf.dwEffects = 0;
    cf.dwMask = 0;
    if (!(m_cf.Flags & CF_NOSTYLESEL)) {
        cf.dwMask |= CFM_BOLD | CFM_ITALIC;
        if (IsBold()) cf.dwEffects |= CFE_BOLD;
        if (IsItalic()) cf.dwEffects |= CFE_ITALIC;
    }
    if (!(m_cf.Flags & CF_NOSIZESEL)) {
        cf.dwMask |= CFM_SIZE;
        // A twip is a twentieth of a point, so 120 tenths become 240 twips.
        cf.yHeight = GetSize() * 2;  // tenths of a point to twips
    }
    if (!(m_cf.Flags & CF_NOFACESEL)) {
        cf.dwMask |= CFM_FACE;
        cf.bPitchAndFamily = m_cf.lpLogFont->lfPitchAndFamily;
        ::lstrcpynW(cf.szFaceName, m_cf.lpLogFont->lfFaceName, LF_FACESIZE);
    }
    if (m_cf.Flags & CF_EFFECTS) {
        cf.dwMask |= CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR;
        if (IsUnderline()) cf.dwEffects |= CFE_UNDERLINE;
        if (IsStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
        cf.crTextColor = GetColor();
    }
    cf.dwMask |= CFM_CHARSET;
    cf.bCharSet = m_cf.lpLogFont->lfCharSet;
}

BOOL CFontDialog::RunChooseFont(CCommonDialog* pThis, HWND hWndOwner) {
    CFontDialog* pDlg = static_cast<CFontDialog*>(pThis);
    pDlg->m_cf.hwndOwner = hWndOwner;
    return ::ChooseFontW(&pDlg->m_cf);
}

// ChooseFontW returns FALSE for a cancel and for an error alike, so both come back as IDCANCEL.
INT_PTR CFontDialog::DoModal() { return RunSystemDialog(RunChooseFont, FALSE) ? IDOK : IDCANCEL; }

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) {
    // While the dialog is open its window holds the current choice; otherwise m_lf does.
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)lplf);
    else *lplf = *m_cf.lpLogFont;
}
