// The shutdown countdown: texts of each action (translated, the product's name in the
// exit text), the clock's ticks and the end with IDOK at zero, the controls below the
// title bar, the skin's group box colour, and that neither Enter nor the default
// button ends it early while Escape and the action button do.
#include <ZuAppPref.h>
#include <ZuLanguage.h>
#include <ZuShutDownDlg.h>
#include <ZuSkinMgr.h>
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "TestSupport.h"

namespace {

const UINT WM_PROBE = WM_APP + 7;

// Records how the dialog ends; in a modal run, posts the script's messages first and
// calls the probe when they have been handled.
class ProbedShutDown : public ZuShutDownDlg {
public:
    void EndModalLoop(int nResult) override {
        ends.push_back(nResult);
        ZuShutDownDlg::EndModalLoop(nResult);
    }
    // The script runs after the base class has set the dialog up, so it can already reach the
    // controls and send ticks. An empty std::function would throw when called, hence the check.
    BOOL OnInitDialog() override {
        BOOL result = ZuShutDownDlg::OnInitDialog();
        if (script) script(*this);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PROBE) {
            if (probe) probe(*this);
            return 0;
        }
        return ZuShutDownDlg::WindowProc(message, wParam, lParam);
    }
    CString Text(int id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }
    void Tick() { SendMessage(WM_TIMER, ZU_SHUTDOWN_TIMER, 0); }
    // A host's override sees the end of the countdown.
    void OnOK() override {
        ++okCalls;
        ZuShutDownDlg::OnOK();
    }

    std::vector<int> ends;
    int okCalls = 0;
    std::function<void(ProbedShutDown&)> script, probe;
};

class ShutDownFixture : public ::testing::Test {
protected:
    // UseSkin writes below m_dir while the skin library path comes from GetAppDir, so both have to
    // name one folder. The current directory is therefore switched before the path is built.
    void SetUp() override {
        SetCurrentDirectoryW(m_dir.Path());
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        m_info[AI_PRODUCT_NAME] = L"Batch Tool";
        m_info[AI_PREF_KEY] = L"Software\\Orvale Tests\\ShutDown";
        g_pref.SetAppInfo(&m_info);
        UseSkin("");
    }
    // The flag is static and outlives the fixture; left at 1 by the group box test, it would give
    // later dialogs white texts.
    void TearDown() override { ZuSkinMgr::m_bForOstrel = 0; }
    // Rewrites skin.ini whole, so no key of an earlier skin stays behind. A failing ASSERT leaves
    // only this helper; the calling test goes on.
    void UseSkin(const char* commonDlg) {
        std::string ini = std::string("[Main]\nName=T\n[CommonDlg]\n") + commonDlg;
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\skin.ini"), ini));
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
    }
    RegistrySandbox m_registry;
    ScratchDir m_dir;
    _AppInfo m_info;
};

}  // namespace

TEST_F(ShutDownFixture, EachActionShowsItsTexts) {
    struct Case {
        void (ZuShutDownDlg::*setter)();
        const wchar_t* message;
        const wchar_t* label;
    } cases[] = {
        {&ZuShutDownDlg::Shutdown,
         L"This system is shutting down. Please save all work in progress and log off. Any unsaved changes will be "
         L"lost.",
         L"Time before shutdown:"},
        {&ZuShutDownDlg::Hibernate, L"This system will be hibernate. ", L"Time before hibernate:"},
        {&ZuShutDownDlg::Standby, L"This system will be standby. ", L"Time before standby:"},
        {&ZuShutDownDlg::KillMe, L"The program will be exit. ", L"Time before kill me:"},
        {nullptr, L"", L""},
    };
    for (const Case& c : cases) {
        ProbedShutDown dlg;
        if (c.setter) (dlg.*c.setter)();
        ASSERT_TRUE(dlg.Create(IDD_ZU_SHUTDOWN, NULL));
        CString shown = dlg.m_message.GetText();
        // The dialog puts line feeds where the box ends, which depends on the font. Turning them
        // back into spaces makes the comparison independent of where the breaks fell.
        shown.Replace(L'\n', L' ');
        EXPECT_EQ(CString(c.message), shown) << "in lines that fit";
        EXPECT_EQ(CString(c.label), CString(dlg.m_label.GetText()));
        EXPECT_EQ(CString(L"00:00:30"), CString(dlg.m_clock.GetText())) << "the time left, from the start";
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(CString(L"Shut down"), caption);
        dlg.DestroyWindow();
    }
}

TEST_F(ShutDownFixture, TranslatedExitTextNamesTheProduct) {
    // Entry 3331 replaces the exit message, and its %s receives AI_PRODUCT_NAME from m_info. The
    // language has to be initialised before KillMe and Create, which choose and show the texts.
    ASSERT_TRUE(WriteUtf16File(m_dir.File(L"lang\\Deutsch.lang"),
                               L"LANGNAME=Deutsch\nCODEPAGE=1252\n#3331# \"%s wird beendet. \"\n"
                               L"#3335# \"Zeit bis zum Ende:\"\n"));
    g_language.Init(g_pref.GetAppDir(), L"Deutsch");
    ProbedShutDown dlg;
    dlg.KillMe();
    dlg.SetTitle(L"Job done");
    ASSERT_TRUE(dlg.Create(IDD_ZU_SHUTDOWN, NULL));
    CString shown = dlg.m_message.GetText();
    shown.Replace(L'\n', L' ');
    EXPECT_EQ(CString(L"Batch Tool wird beendet. "), shown);
    EXPECT_EQ(CString(L"Zeit bis zum Ende:"), CString(dlg.m_label.GetText()));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(CString(L"Job done"), caption);
    dlg.DestroyWindow();
}

TEST_F(ShutDownFixture, StartsTopmostWithTheControlsBelowTheTitleBarAndABigClock) {
    ProbedShutDown dlg;
    dlg.Shutdown();
    ASSERT_TRUE(dlg.Create(IDD_ZU_SHUTDOWN, NULL));
    EXPECT_TRUE(dlg.GetExStyle() & WS_EX_TOPMOST);
    struct Control {
        int id;
        CRect units;
    } controls[] = {{IDCANCEL, CRect(75, 119, 125, 133)},
                    {IDC_ZU_SHUTDOWN_GROUP, CRect(7, 3, 193, 69)},
                    {IDC_ZU_SHUTDOWN_CLOCK, CRect(56, 92, 147, 106)},
                    {IDC_ZU_SHUTDOWN_LABEL, CRect(7, 76, 193, 88)},
                    {IDC_ZU_SHUTDOWN_MESSAGE, CRect(17, 15, 182, 50)}};
    for (const Control& c : controls) {
        CRect expected = c.units;
        dlg.MapDialogRect(&expected);
        // The rectangles are in dialog units. They are mapped to pixels first and moved down
        // afterwards, because the 30 for the title bar are already pixels and MapDialogRect would
        // scale them.
        expected.OffsetRect(0, 30);
        // (The skinned button takes its bitmap's size afterwards.)
        CPoint at = dlg.GetDlgItemRect(c.id).TopLeft();
        EXPECT_EQ(expected.TopLeft(), at) << c.id << ": " << at.x << "," << at.y;
    }
    LOGFONTW clock = {};
    ASSERT_TRUE(dlg.m_clock.GetFontEx()->GetLogFont(&clock));
    HDC screen = GetDC(NULL);
    // A negative lfHeight asks for the character height without internal leading; 12 points at 96
    // dpi are 12 * 96 / 72 = 16, so -16.
    EXPECT_EQ(-MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72), clock.lfHeight);
    ReleaseDC(NULL, screen);
    EXPECT_STREQ(L"MS Shell Dlg", clock.lfFaceName);
    // The warning is broken into lines that fit its box.
    EXPECT_GE(dlg.m_message.GetLineCount(), 2);
    CClientDC dc(&dlg.m_message);
    // Extents depend on the font selected into the DC, and a fresh client DC holds the system
    // font, so the control's own font goes in before a line is measured.
    CSelectGuard font(&dc, dlg.m_message.GetFontEx());
    CRect box;
    dlg.m_message.GetClientRect(&box);
    for (int i = 0; i < dlg.m_message.GetLineCount(); ++i) {
        CString line = dlg.m_message.GetLine(i);
        EXPECT_LE(dc.GetTextExtent(line, line.GetLength()).cx, box.Width() - 4) << CStringA(line).GetString();
    }
    dlg.DestroyWindow();
}

TEST_F(ShutDownFixture, ClockCountsDownAndTheDialogEndsWithOkAtZero) {
    ProbedShutDown dlg;
    dlg.Standby();
    ASSERT_TRUE(dlg.Create(IDD_ZU_SHUTDOWN, NULL));
    // KillTimer succeeds only for a timer that exists, which proves the countdown was started. It
    // also stops the real ticks, so the counts below are made of sent ones alone.
    EXPECT_TRUE(dlg.KillTimer(ZU_SHUTDOWN_TIMER)) << "the countdown's timer runs";
    dlg.Tick();
    EXPECT_EQ(CString(L"00:00:29"), CString(dlg.m_clock.GetText()));
    // A tick is a tenth of a second: 300 at the start, 299 after the first, shown as 29 with the
    // rest dropped. These 290 more leave 9, shown as 0; eight further ticks leave 1, and the next
    // one ends the dialog.
    for (int i = 1; i < 291; ++i) dlg.Tick();
    EXPECT_EQ(CString(L"00:00:00"), CString(dlg.m_clock.GetText())) << "the last second";
    for (int i = 291; i < 299; ++i) dlg.Tick();
    EXPECT_TRUE(dlg.ends.empty());
    dlg.Tick();
    EXPECT_EQ(std::vector<int>{IDOK}, dlg.ends) << "thirty seconds after the start";
    EXPECT_EQ(1, dlg.okCalls) << "through the overridable OnOK";
    dlg.Tick();
    EXPECT_EQ(0, dlg.m_nTicks);
    EXPECT_EQ(1u, dlg.ends.size()) << "a late tick ends nothing again";
    dlg.DestroyWindow();

    // 36000 tenths are 3600 seconds, one hour; 6019 are 601 whole seconds, so ten minutes and one
    // second, with the 9 tenths dropped.
    EXPECT_EQ(CString(L"01:00:00"), ZuShutDownDlg::FormatRemaining(36000));
    EXPECT_EQ(CString(L"00:10:01"), ZuShutDownDlg::FormatRemaining(6019));
}

TEST_F(ShutDownFixture, EnterNeverActsEscapeCancelsAndTheActionButtonActs) {
    for (bool withActionButton : {false, true}) {
        ProbedShutDown dlg;
        dlg.Shutdown();
        CButton now;
        int ticksAtProbe = -1;
        dlg.script = [&](ProbedShutDown& d) {
            d.SendMessage(WM_TIMER, ZU_SHUTDOWN_TIMER, 0);
            HWND focus = d.GetDlgItem(IDCANCEL)->GetSafeHwnd();
            if (withActionButton) {
                // As a host's own template would have it: the default button.
                now.Create(L"Now", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(5, 5, 60, 30), &d,
                            IDC_ZU_SHUTDOWN_ACTION);
                // The dialog manager turns Enter into a command for the default button, so this
                // aims the key at the action button, the case where it could end the countdown
                // early.
                d.SendMessage(DM_SETDEFID, IDC_ZU_SHUTDOWN_ACTION);
                focus = now.GetSafeHwnd();
                ::SetFocus(focus);
            }
            ::PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
            ::PostMessageW(focus, WM_CHAR, VK_RETURN, 0);
            d.PostMessage(WM_COMMAND, IDOK);
            d.PostMessage(WM_PROBE);
        };
        dlg.probe = [&](ProbedShutDown& d) {
            ticksAtProbe = d.m_nTicks;
            // BM_CLICK reports a real click to the dialog, unlike Enter. The other branch posts
            // Escape instead of sending it, since the modal loop's dialog handling is what turns
            // the key into IDCANCEL.
            if (withActionButton)
                d.GetDlgItem(IDC_ZU_SHUTDOWN_ACTION)->SendMessage(BM_CLICK);
            else
                d.GetDlgItem(IDCANCEL)->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        };
        const INT_PTR result = dlg.DoModal();
        // The script's own tick leaves 299; the real timer may add a few more while the messages
        // are handled, so ten in all are allowed. The initial -1 makes the check fail if the probe
        // never ran.
        EXPECT_GE(ticksAtProbe, 290) << "Enter and IDOK left the countdown running";
        EXPECT_EQ(withActionButton ? IDOK : IDCANCEL, result);
        EXPECT_EQ(std::vector<int>{(int)result}, dlg.ends);
    }
}

TEST_F(ShutDownFixture, GroupBoxTakesTheSkinsLineColourAndTheSecondStyleWhiteTexts) {
    {
        ProbedShutDown dlg;
        ASSERT_TRUE(dlg.Create(IDD_ZU_SHUTDOWN, NULL));
        CZuGroupBox defaults;
        EXPECT_EQ(defaults.m_crBox1, dlg.m_groupBox.m_crBox1) << "no GroupBoxLineClr: the default frame";
        EXPECT_EQ(defaults.m_crBox2, dlg.m_groupBox.m_crBox2);
        dlg.DestroyWindow();
    }
    UseSkin("GroupBoxLineClr=0x0000FF\n");
    ZuSkinMgr::m_bForOstrel = 1;
    ProbedShutDown dlg;
    ASSERT_TRUE(dlg.Create(IDD_ZU_SHUTDOWN, NULL));
    // A COLORREF keeps red in its lowest byte, so the skin's 0x0000FF is RGB(255, 0, 0) and not
    // blue.
    EXPECT_EQ(RGB(255, 0, 0), dlg.m_groupBox.m_crBox1);
    EXPECT_EQ(RGB(255, 0, 0), dlg.m_groupBox.m_crBox2);
    EXPECT_EQ(RGB(255, 255, 255), dlg.m_groupBox.GetTextColor());
    for (ZuStatic* text : {&dlg.m_clock, &dlg.m_label, &dlg.m_message}) EXPECT_EQ(RGB(255, 255, 255), text->m_crText);
    dlg.DestroyWindow();
}
