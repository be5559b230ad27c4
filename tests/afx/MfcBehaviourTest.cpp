// Behaviour host code relies on where a quieter difference would do harm: a failed
// field ends the data exchange, an exception escaping a handler is reported and
// fails WM_CREATE, and the CDC a handler gets is the handle map's own.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "TestSupport.h"
#include <stdexcept>
#include <vector>

namespace {

const UINT IDC_NUMBER = 401;

// The hooks are plain function pointers and cannot carry an object, so what they see goes into
// globals, which SetUp empties before each test.
std::vector<CString> g_reports;
std::vector<UINT> g_reportTypes;
// Stands in for the message box. It returns at once with IDOK, so a report cannot stop the test
// run waiting for a click.
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT type) {
    g_reports.push_back(text);
    g_reportTypes.push_back(type);
    return IDOK;
}
void AFXAPI QuietField(HWND, LPCTSTR) {}

// Both hooks are static members shared by the whole test program. They are saved before they are
// replaced and put back afterwards, so tests outside this fixture see their own.
class MfcBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        g_reportTypes.clear();
        m_savedBox = CWinApp::s_pfnMessageBox;
        m_savedReport = CDataExchange::s_pfnReportError;
        CWinApp::s_pfnMessageBox = RecordBox;
        CDataExchange::s_pfnReportError = QuietField;
    }
    void TearDown() override {
        CWinApp::s_pfnMessageBox = m_savedBox;
        CDataExchange::s_pfnReportError = m_savedReport;
    }
    int (WINAPI* m_savedBox)(HWND, LPCWSTR, LPCWSTR, UINT) = nullptr;
    void (AFXAPI* m_savedReport)(HWND, LPCTSTR) = nullptr;
};

class NumberDialog : public CDialog {
public:
    int m_number = 5;
    int m_first = 0;
    bool m_ranPastTheField = false;
    void DoDataExchange(CDataExchange* pDX) override {
        // When saving, a text that is no number makes DDX_Text leave by an exception. The next
        // line is then skipped and m_number keeps its value.
        DDX_Text(pDX, IDC_NUMBER, m_number);
        m_ranPastTheField = true;  // host code after a field runs only when the field is good
    }
};

TEST_F(MfcBehaviourTest, FailedFieldEndsTheExchangeAndKeepsTheMember) {
    DialogTemplate t(L"Numbers", WS_POPUP);
    t.Add(0x81, IDC_NUMBER, L"", ES_AUTOHSCROLL, 5, 5, 60, 12);
    NumberDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
    dlg.SetDlgItemText(IDC_NUMBER, L"12x");
    // Creating the dialog has already run one exchange, to load the field, and that set the flag.
    // It is cleared so that it speaks for the next exchange alone.
    dlg.m_ranPastTheField = false;
    // UpdateData turns the failed field into FALSE, so the exception does not reach its caller.
    // The member still holds its initial 5, not the leading 12 of "12x".
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_FALSE(dlg.m_ranPastTheField);
    EXPECT_EQ(5, dlg.m_number);
    dlg.SetDlgItemText(IDC_NUMBER, L"12");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_TRUE(dlg.m_ranPastTheField);
    EXPECT_EQ(12, dlg.m_number);
    dlg.DestroyWindow();
}

class ThrowingWnd : public CWnd {
public:
    // The three kinds are an exception of the class library, a standard exception and a plain int.
    // Each needs its own way of being caught.
    enum Kind { kLayer, kStandard, kOther } m_kind = kLayer;
    bool m_throwOnCreate = true;
    CDC* m_handed = nullptr;
    CDC* m_mapped = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        // Throws before the base class sees the message, so the failure comes from the handler
        // alone.
        if (m_throwOnCreate) Throw();
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnTimer(UINT_PTR) { Throw(); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        // Both pointers are taken during the message, since the wrapper of a foreign handle may be
        // a temporary one.
        m_handed = pDC;
        m_mapped = CDC::FromHandle(pDC->m_hDC);
        return TRUE;
    }
    void Throw() {
        // Every path leaves by an exception, so no caller of Throw goes on after it.
        if (m_kind == kLayer) AfxThrowInvalidArgException();
        if (m_kind == kStandard) throw std::runtime_error("disk on fire");
        throw 3;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(MfcBehaviourTest, ExceptionInOnCreateIsReportedAndFailsTheWindow) {
    for (ThrowingWnd::Kind kind : {ThrowingWnd::kLayer, ThrowingWnd::kStandard, ThrowingWnd::kOther}) {
        // Cleared for each kind, because exactly one report per failed window is expected.
        g_reports.clear();
        ThrowingWnd wnd;
        wnd.m_kind = kind;
        // The exception must not escape from CreateEx. It becomes a failed WM_CREATE, so no window
        // is left and the object holds no handle.
        EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"thrower", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
        EXPECT_EQ(nullptr, wnd.m_hWnd);
        ASSERT_EQ(1u, g_reports.size()) << kind;
        EXPECT_FALSE(g_reports[0].IsEmpty());
        // The mask keeps just the icon bits, so the check does not depend on which buttons the
        // report has.
        EXPECT_EQ((UINT)MB_ICONSTOP, g_reportTypes[0] & MB_ICONMASK);
    }
}

TEST_F(MfcBehaviourTest, ExceptionInAnyHandlerIsReportedWithItsText) {
    ThrowingWnd wnd;
    wnd.m_throwOnCreate = false;
    wnd.m_kind = ThrowingWnd::kStandard;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"thrower", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // The exception ends inside the window procedure, and the sender gets 0 as if the message had
    // been handled.
    EXPECT_EQ(0, wnd.SendMessage(WM_TIMER, 1));
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ(CString(L"disk on fire"), g_reports[0]);
    wnd.DestroyWindow();
}

TEST_F(MfcBehaviourTest, HandlersGetTheMappedDeviceContext) {
    ThrowingWnd wnd;
    wnd.m_throwOnCreate = false;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"dc", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    Surface surface(8, 8);
    wnd.SendMessage(WM_ERASEBKGND, (WPARAM)surface.DC()->m_hDC);
    EXPECT_EQ(surface.DC(), wnd.m_handed);  // the permanent wrapper of the handle
    EXPECT_EQ(wnd.m_handed, wnd.m_mapped);
    // This context was made outside the class library and has no wrapper of its own. The handler
    // and FromHandle must still agree on one object for it.
    HDC foreign = ::CreateCompatibleDC(NULL);
    wnd.SendMessage(WM_ERASEBKGND, (WPARAM)foreign);
    EXPECT_EQ(wnd.m_handed, wnd.m_mapped);
    EXPECT_EQ(foreign, wnd.m_handed->m_hDC);
    ::DeleteDC(foreign);
    wnd.DestroyWindow();
}

}  // namespace
