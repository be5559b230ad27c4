// ZuShutDownDlg: the countdown before a power action.
#include "ZuShutDownDlg.h"
#include "ZuAppPref.h"
#include "ZuLanguage.h"
#include "ZuSafeFormat.h"
#include "ZuSkinMgr.h"

// Counts down in a dialog and then closes it with OK, unless the user cancels or chooses the
// action at once. The caller picks the texts with Shutdown, Hibernate, Standby or KillMe before
// showing the dialog, because OnInitDialog copies them into the controls. From then on the timer
// lowers m_nTicks, and OnOK refuses to close while ticks are left. The dialog only reports the
// choice through its result and carries out no power action itself.
BEGIN_MESSAGE_MAP(ZuShutDownDlg, ZuSimpleDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_ZU_SHUTDOWN_ACTION, OnActionNow)
END_MESSAGE_MAP()

namespace {
// Ten ticks make a second; FormatRemaining divides by ten for this reason, so the two must change
// together.
const UINT kTickMs = 100;
// Room for the skinned title bar above the template's controls.
const int kTitleBarRoom = 30;
const COLORREF kWhite = RGB(255, 255, 255);
const UINT kShutdownText = 13102, kHibernateText = 13103, kStandbyText = 13104, kKillMeText = 13105;
const UINT kShutdownLabel = 13106, kHibernateLabel = 13107, kStandbyLabel = 13108, kKillMeLabel = 13109;
}  // namespace

ZuShutDownDlg::ZuShutDownDlg(CWnd* pParent) : ZuSimpleDialog(IDD_ZU_SHUTDOWN, pParent), m_nTicks(ZU_SHUTDOWN_TICKS) {}

ZuShutDownDlg::~ZuShutDownDlg() {}

void ZuShutDownDlg::DoDataExchange(CDataExchange* pDX) {
    ZuSimpleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZU_SHUTDOWN_CLOCK, m_clock);
    DDX_Control(pDX, IDC_ZU_SHUTDOWN_LABEL, m_label);
    DDX_Control(pDX, IDC_ZU_SHUTDOWN_MESSAGE, m_message);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_ZU_SHUTDOWN_GROUP, m_groupBox);
}

void ZuShutDownDlg::SetTexts(UINT messageId, UINT labelId) {
    m_strMessage = g_language.GetString(messageId);
    m_strLabel = g_language.GetString(labelId);
}

void ZuShutDownDlg::Shutdown() { SetTexts(kShutdownText, kShutdownLabel); }

void ZuShutDownDlg::Hibernate() { SetTexts(kHibernateText, kHibernateLabel); }

void ZuShutDownDlg::Standby() { SetTexts(kStandbyText, kStandbyLabel); }

void ZuShutDownDlg::KillMe() {
    SetTexts(kKillMeText, kKillMeLabel);
    const CString product = g_pref.GetProductName();
    // The product name goes through the checked formatter because the pattern comes from the
    // language texts, where a placeholder may be missing or wrong.
    m_strMessage = ZuSafeFormat::Format(m_strMessage, {product.GetString()});
}

CString ZuShutDownDlg::FormatRemaining(int ticks) {
    // Part seconds are dropped: 36610 ticks are 3661 seconds and give "01:01:01", while 9 ticks
    // already show "00:00:00". Negative counts show zero too.
    const int s = ticks > 0 ? ticks / 10 : 0;
    CString text;
    text.Format(L"%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    return text;
}

BOOL ZuShutDownDlg::OnInitDialog() {
    // Topmost before the base sets up the skinned frame: afterwards Wine leaves the
    // request unapplied (measured).
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ZuSimpleDialog::OnInitDialog();
    // This runs once per window, because every call moves the controls down by another 30 pixels.
    PlaceWindowControl();
    m_fontClock.DeleteObject();
    m_fontClock.CreatePointFont(120, L"MS Shell Dlg");
    m_clock.SetFont(&m_fontClock, TRUE);
    m_clock.SetTextFont(&m_fontClock);
    m_message.SetWindowText(WrapToControl(m_message, m_strMessage));
    m_label.SetWindowText(m_strLabel);
    // The time left from the start, not the template's placeholder.
    m_clock.SetWindowText(FormatRemaining(m_nTicks));
    if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
    SetTimer(ZU_SHUTDOWN_TIMER, kTickMs, NULL);
    // The button takes its text colours from members that LoadSkin fills during the base's
    // OnInitDialog, so this must come after that call.
    LoadButtonSkin(m_btnCancel, L"button.bmp", TRUE, 0xFF00FF);
    ApplySkinColors();
    return TRUE;
}

CString ZuShutDownDlg::WrapToControl(ZuStatic& control, const CString& text) {
    CRect client;
    control.GetClientRect(&client);
    CClientDC dc(&control);
    CFont* font = control.GetFontEx();
    // The text must be measured in the font the control draws with, or the breaks would fall in
    // the wrong places.
    CSelectGuard fontGuard(&dc, font && font->GetSafeHandle() ? font : NULL);
    const int width = client.Width() - 4;  // the static's text margins
    CString wrapped, line;
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find(L' ', start);
        if (end < 0) end = text.GetLength();
        const CString word = text.Mid(start, end - start);
        const CString longer = line.IsEmpty() ? word : line + L" " + word;
        // A line is closed when the next word would make it too wide. A single word wider than the
        // control is not split, since an empty line accepts any word.
        if (!line.IsEmpty() && dc.GetTextExtent(longer, longer.GetLength()).cx > width) {
            wrapped += line + L"\n";
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    // A closing blank stays, as it was written.
    return wrapped + line + (text.Right(1) == L" " ? L" " : L"");
}

void ZuShutDownDlg::PlaceWindowControl() {
    for (int id : {IDCANCEL, IDC_ZU_SHUTDOWN_GROUP, IDC_ZU_SHUTDOWN_CLOCK, IDC_ZU_SHUTDOWN_LABEL,
                   IDC_ZU_SHUTDOWN_MESSAGE})
        MoveControlWindow(id, 0, kTitleBarRoom);
}

void ZuShutDownDlg::ApplySkinColors() {
    // -1 stands for a colour the skin does not give, and the group box then keeps its own.
    const int line = GetSkinInfo().GetInt(L"GroupBoxLineClr", -1, GetIniSection());
    if (line != -1) m_groupBox.SetBoxColors((COLORREF)line, (COLORREF)line, false);
    if (!ZuSkinMgr::m_bForOstrel) return;
    for (ZuStatic* text : {&m_clock, &m_label, &m_message}) text->SetTextColor(kWhite);
    m_groupBox.SetTextColor(kWhite, false);
}

void ZuShutDownDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == ZU_SHUTDOWN_TIMER && m_nTicks > 0) {
        --m_nTicks;
        // OnOK is reached with the count already at zero, which is what it asks for. The clock is
        // set afterwards, so it ends on zero.
        if (m_nTicks == 0) OnOK();
        m_clock.SetWindowText(FormatRemaining(m_nTicks));
    }
    Default();
}

BOOL ZuShutDownDlg::PreTranslateMessage(MSG* pMsg) {
    // The dialog manager turns Enter into a click of the default or focused push
    // button; here no key may start the action.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && pMsg->wParam == VK_RETURN) return TRUE;
    return ZuSimpleDialog::PreTranslateMessage(pMsg);
}

void ZuShutDownDlg::OnActionNow() {
    // The count is cleared first, because OnOK returns without closing while ticks remain.
    m_nTicks = 0;
    OnOK();
}

void ZuShutDownDlg::OnOK() {
    // This keeps any other route to OK from starting the action early; only the end of the
    // countdown or OnActionNow gets past it.
    if (m_nTicks > 0) return;
    KillTimer(ZU_SHUTDOWN_TIMER);
    ZuSimpleDialog::OnOK();
}
