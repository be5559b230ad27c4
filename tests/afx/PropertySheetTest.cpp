// CPropertySheet and CPropertyPage on the system's property sheet: the pages' objects
// attached to their windows, the notifications reaching the virtuals in MFC's order,
// DDX on leaving a page, modal and modeless sheets, and wizards.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>
#include <string>
#include <vector>

namespace {

enum { IDD_FIRST = 4301, IDD_SECOND = 4302, IDD_THIRD = 4303, IDC_NUMBER = 4311, IDS_SHEET = 4320, IDS_PAGE = 4321 };

// One list for all pages, so that the order of calls between pages can be checked and not just the
// order within one.
std::vector<std::string> g_calls;
std::vector<CString> g_prompts;

// Installed in place of the usual report for failed exchanges, so the text lands in g_prompts and
// no message box holds up the test.
void AFXAPI RecordPrompt(HWND, LPCTSTR lpszText) { g_prompts.push_back(lpszText); }

// A page that records each virtual the sheet reaches; the first page exchanges a number.
class RecordingPage : public CPropertyPage {
public:
    // The name becomes the prefix of each record: page "1" gives "1.init".
    RecordingPage(UINT nIDTemplate, const char* name, UINT nIDCaption = 0)
        : CPropertyPage(nIDTemplate, nIDCaption), m_name(name) {}

    int m_number = 5;
    DWORD m_wizardButtons = 0;  // set on activation when non-zero
    // Returned from OnWizardNext: 0 goes to the following page, -1 stays, and a template id jumps
    // to the page made from it.
    LRESULT m_next = 0;
    BOOL m_allowKill = TRUE;
    BOOL m_allowCancel = TRUE;

    void DoDataExchange(CDataExchange* pDX) override {
        // Only pages made from IDD_FIRST exchange the number; the others have nothing to transfer.
        if (m_psp.pszTemplate == MAKEINTRESOURCEW(IDD_FIRST)) DDX_Text(pDX, IDC_NUMBER, m_number);
    }
    int m_fontsSet = 0;
    void OnSetFont(CFont*) override { ++m_fontsSet; }
    BOOL OnInitDialog() override {
        // Each virtual records itself before calling the base class, so the list shows the order
        // in which calls arrive, even when one leads to another.
        Record("init");
        return CPropertyPage::OnInitDialog();
    }
    // Starts at -2, which is no page index, so a page that was never activated cannot pass for one
    // that was.
    int m_indexOnSetActive = -2;  // the sheet's GetActiveIndex during the last activation
    BOOL OnSetActive() override {
        Record("setactive");
        // The page's window is a child of the sheet's, and the sheet object is attached to that
        // window, so the cast finds the real sheet.
        m_indexOnSetActive = ((CPropertySheet*)GetParent())->GetActiveIndex();
        // Wizard buttons belong to the sheet, not to a page, so each page sets them again when it
        // becomes active.
        if (m_wizardButtons) ((CPropertySheet*)GetParent())->SetWizardButtons(m_wizardButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        Record("killactive");
        // With m_allowKill false the base class is not called, so no exchange takes place.
        // Otherwise the base class reads the controls, and its failure keeps the page.
        return m_allowKill && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        Record("apply");
        return CPropertyPage::OnApply();
    }
    // The base OnApply calls this, which is why "ok" follows "apply" in the expected lists.
    // OnReset leads to OnCancel in the same way.
    void OnOK() override { Record("ok"); }
    void OnReset() override {
        Record("reset");
        CPropertyPage::OnReset();
    }
    void OnCancel() override { Record("cancel"); }
    BOOL OnQueryCancel() override {
        Record("querycancel");
        return m_allowCancel;
    }
    LRESULT OnWizardNext() override {
        Record("wiznext");
        return m_next;
    }
    LRESULT OnWizardBack() override {
        Record("wizback");
        return CPropertyPage::OnWizardBack();
    }
    BOOL OnWizardFinish() override {
        Record("wizfinish");
        return CPropertyPage::OnWizardFinish();
    }

private:
    void Record(const char* what) { g_calls.push_back(m_name + "." + what); }
    std::string m_name;
};

typedef std::vector<std::string> Calls;

struct PropertySheetTest : public ::testing::Test {
    RecordingPage first{IDD_FIRST, "1"};
    RecordingPage second{IDD_SECOND, "2"};
    RecordingPage third{IDD_THIRD, "3"};
    // Declared after the pages and therefore destroyed before them, since the sheet keeps pointers
    // to the pages added to it.
    CPropertySheet sheet{L"Settings"};
    void (AFXAPI* oldReport)(HWND, LPCTSTR) = nullptr;

    void SetUp() override {
        g_calls.clear();
        g_prompts.clear();
        // The report function is a static shared by the whole program, so it is saved here and put
        // back in TearDown.
        oldReport = CDataExchange::s_pfnReportError;
        CDataExchange::s_pfnReportError = RecordPrompt;
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
    void TearDown() override {
        // Several tests leave the sheet open and others have already destroyed it.
        if (sheet.m_hWnd) sheet.DestroyWindow();
        CDataExchange::s_pfnReportError = oldReport;
    }
    // The calls recorded since the last look.
    Calls Take() {
        // The swap also empties the list, so each expectation covers only the steps since the
        // previous Take. Some tests call it just to discard the calls made while opening the
        // sheet.
        Calls calls;
        calls.swap(g_calls);
        return calls;
    }
    // The keys are posted, not sent, so the sheet's message loop fetches them and can treat Enter
    // and Escape as dialog keys before the edit control sees them.
    void PostKey(UINT vk) {
        HWND hEdit = ::GetDlgItem(first.m_hWnd, IDC_NUMBER);
        ::SetFocus(hEdit);
        ::PostMessageW(hEdit, WM_KEYDOWN, vk, 1);
        ::PostMessageW(hEdit, WM_KEYUP, vk, 0xC0000001);
    }
    bool ButtonEnabled(int nID) {
        HWND hButton = ::GetDlgItem(sheet.m_hWnd, nID);
        // A missing or hidden button counts as not enabled. Wizards hide buttons as well as
        // disable them.
        return hButton && ::IsWindowVisible(hButton) && ::IsWindowEnabled(hButton);
    }
};

}  // namespace

TEST_F(PropertySheetTest, ModelessSheetReachesThePagesVirtualsInOrder) {
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(CWnd::FromHandlePermanent(sheet.m_hWnd), &sheet);
    // Only the first page appears; the second has no window yet and so gets no calls.
    EXPECT_EQ(Take(), (Calls{"1.init", "1.setactive"}));
    EXPECT_EQ(sheet.GetActivePage(), &first);
    EXPECT_EQ(CWnd::FromHandlePermanent(first.m_hWnd), &first);
    EXPECT_EQ(first.m_fontsSet, 1);  // attached from creation: WM_SETFONT came through the map
    EXPECT_EQ(::GetParent(first.m_hWnd), sheet.m_hWnd);
    EXPECT_EQ(first.GetDlgItemInt(IDC_NUMBER), 5u);  // DDX in the page's OnInitDialog
    EXPECT_EQ(second.m_hWnd, (HWND)NULL);  // made when first shown
    EXPECT_EQ(sheet.GetPageCount(), 2);

    ASSERT_TRUE(sheet.SetActivePage(1));
    // The old page must agree to leave before the new one is created, so a refusal costs nothing.
    EXPECT_EQ(Take(), (Calls{"1.killactive", "2.init", "2.setactive"}));
    EXPECT_EQ(first.m_indexOnSetActive, 0);
    EXPECT_EQ(second.m_indexOnSetActive, 1);  // the page being activated, as the tab shows
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage(), &second);

    // The page is hidden but its window exists. The new value stays in the member until the next
    // activation copies it to the control.
    first.m_number = 9;
    ASSERT_TRUE(sheet.SetActivePage(&first));
    EXPECT_EQ(Take(), (Calls{"2.killactive", "1.setactive"}));
    EXPECT_EQ(first.GetDlgItemInt(IDC_NUMBER), 9u);  // a later activation reloads the controls

    first.SetDlgItemInt(IDC_NUMBER, 42);
    sheet.PressButton(PSBTN_OK);
    // Only the active page is asked to let go, which is when 42 moves from the control into
    // m_number. Then each page that has been shown applies, in page order, including the second.
    EXPECT_EQ(Take(), (Calls{"1.killactive", "1.apply", "1.ok", "2.apply", "2.ok"}));
    EXPECT_EQ(first.m_number, 42);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);  // the sheet asks to be closed
    sheet.DestroyWindow();
    EXPECT_EQ(first.m_hWnd, (HWND)NULL);
    EXPECT_EQ(second.m_hWnd, (HWND)NULL);
}

TEST_F(PropertySheetTest, CancelAsksTheActivePageThenResetsEveryPage) {
    ASSERT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    Take();
    second.m_allowCancel = FALSE;
    sheet.PressButton(PSBTN_CANCEL);
    // The refusal stops everything: no page is reset and the sheet stays as it was.
    EXPECT_EQ(Take(), (Calls{"2.querycancel"}));
    EXPECT_EQ(sheet.GetActivePage(), &second);

    second.m_allowCancel = TRUE;
    sheet.PressButton(PSBTN_CANCEL);
    // Once the active page agrees, both pages are reset, as both have been shown.
    EXPECT_EQ(Take(), (Calls{"2.querycancel", "1.reset", "1.cancel", "2.reset", "2.cancel"}));
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
}

TEST_F(PropertySheetTest, FailedExchangeKeepsThePage) {
    ASSERT_TRUE(sheet.Create());
    // Text that cannot be read as a number makes the exchange fail when the page is left.
    first.SetDlgItemText(IDC_NUMBER, L"many");
    Take();
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActivePage(), &first);
    // One failed exchange gives exactly one prompt, and m_number keeps its old value of 5.
    EXPECT_EQ(g_prompts.size(), 1u);
    EXPECT_EQ(first.m_number, 5);

    sheet.PressButton(PSBTN_OK);
    // One call comes from the attempt to switch pages and the other from OK. Both fail in the
    // exchange, so "apply" is never reached.
    EXPECT_EQ(Take(), (Calls{"1.killactive", "1.killactive"}));  // nothing applied
    EXPECT_EQ(sheet.GetActivePage(), &first);

    first.m_allowKill = FALSE;  // a page may refuse on its own too
    // The number is valid again, so the page's own refusal is the only thing that can hold the
    // switch back.
    first.SetDlgItemInt(IDC_NUMBER, 6);
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

TEST_F(PropertySheetTest, ModifiedPageEnablesApplyAndApplyKeepsTheSheetOpen) {
    ASSERT_TRUE(sheet.Create());
    EXPECT_FALSE(ButtonEnabled(ID_APPLY_NOW));
    first.SetModified();
    EXPECT_TRUE(ButtonEnabled(ID_APPLY_NOW));
    Take();
    // The second page was never shown, so unlike OK in the earlier test no "2.apply" is expected.
    sheet.PressButton(PSBTN_APPLYNOW);
    // The page stays and is activated again (which reloads its controls).
    EXPECT_EQ(Take(), (Calls{"1.killactive", "1.apply", "1.ok", "1.setactive"}));
    EXPECT_EQ(sheet.GetActivePage(), &first);
    first.SetModified(FALSE);
    EXPECT_FALSE(ButtonEnabled(ID_APPLY_NOW));
    first.CancelToClose();
    EXPECT_FALSE(ButtonEnabled(IDCANCEL));
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedWhileOpen) {
    ASSERT_TRUE(sheet.Create());
    sheet.AddPage(&third);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    ASSERT_TRUE(sheet.SetActivePage(&third));
    EXPECT_EQ(sheet.GetActivePage(), &third);
    // Removing a page ahead of the active one moves the active one down: the third page goes from
    // index 2 to 1 and stays active.
    sheet.RemovePage(&second);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetPage(1), &third);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    CWnd* tab = (CWnd*)sheet.GetTabControl();
    ASSERT_NE(tab, nullptr);
    // Asks the tab control itself, since the sheet's own count could be right while the tabs were
    // not updated.
    EXPECT_EQ(::SendMessageW(tab->m_hWnd, TCM_GETITEMCOUNT, 0, 0), 2);
}

TEST_F(PropertySheetTest, CaptionsFromResourcesAndStartPage) {
    CPropertySheet fromId(IDS_SHEET, NULL, 1);
    RecordingPage captioned(IDD_FIRST, "c", IDS_PAGE);
    RecordingPage plain(IDD_SECOND, "p");
    EXPECT_TRUE(captioned.m_psp.dwFlags & PSP_USETITLE);
    fromId.AddPage(&captioned);
    fromId.AddPage(&plain);
    // Before the window exists the index is the start page given to the constructor.
    EXPECT_EQ(fromId.GetActiveIndex(), 1);
    ASSERT_TRUE(fromId.Create());
    EXPECT_EQ(fromId.GetActivePage(), &plain);
    wchar_t text[64] = L"";
    ::GetWindowTextW(fromId.m_hWnd, text, 64);
    EXPECT_STREQ(text, L"Sheet from a string");
    // The buffer is used again for the tab's text, so the sheet's caption has to be checked before
    // this.
    TCITEMW item = {TCIF_TEXT};
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW((HWND)::SendMessageW(fromId.m_hWnd, PSM_GETTABCONTROL, 0, 0), TCM_GETITEMW, 0, (LPARAM)&item);
    EXPECT_STREQ(text, L"Page caption");
    fromId.SetTitle(L"Renamed");
    ::GetWindowTextW(fromId.m_hWnd, text, 64);
    EXPECT_STREQ(text, L"Renamed");
    // TearDown looks after the fixture's sheet only, so local sheets are destroyed by the test.
    fromId.DestroyWindow();
}

TEST_F(PropertySheetTest, ModalSheetReturnsTheButtonThatEndedIt) {
    struct Case {
        const char* how;
        INT_PTR expected;
        std::function<void(HWND)> end;
    } cases[] = {
        {"OK clicked", IDOK, [](HWND hDlg) { ::SendMessageW(::GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0); }},
        {"Cancel clicked", IDCANCEL, [](HWND hDlg) { ::SendMessageW(::GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0); }},
        {"OK pressed", IDOK, [this](HWND) { sheet.PressButton(PSBTN_OK); }},
        // Keys go through the sheet's dialog navigation, not the page's.
        {"Enter key", IDOK, [this](HWND) { PostKey(VK_RETURN); }},
        {"Escape key", IDCANCEL, [this](HWND) { PostKey(VK_ESCAPE); }},
        {"closed", IDCANCEL, [](HWND hDlg) { ::SendMessageW(hDlg, WM_CLOSE, 0, 0); }},
        {"ended", 77, [this](HWND) { sheet.EndDialog(77); }},
    };
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    // Sets the caption and owner on the existing sheet without dropping the two pages that SetUp
    // added.
    sheet.Construct(L"Modal", &owner);  // keeps the pages
    ASSERT_EQ(sheet.GetPageCount(), 2);
    // The same sheet and pages run once per row, so each run must leave the objects detached from
    // their windows or the next could not attach them.
    for (const Case& c : cases) {
        bool ownerDisabled = false;
        ModalDriver driver([&](HWND hDlg) {
            // Noted while the sheet is up, because the owner is enabled again by the time DoModal
            // returns.
            ownerDisabled = !owner.IsWindowEnabled();
            EXPECT_EQ(hDlg, sheet.m_hWnd) << c.how;
            c.end(hDlg);
        }, owner.m_hWnd);
        EXPECT_EQ(sheet.DoModal(), c.expected) << c.how;
        EXPECT_TRUE(driver.Ran()) << c.how;
        EXPECT_TRUE(ownerDisabled) << c.how;
        EXPECT_TRUE(owner.IsWindowEnabled()) << c.how;
        EXPECT_EQ(sheet.m_hWnd, (HWND)NULL) << c.how;
        EXPECT_EQ(first.m_hWnd, (HWND)NULL) << c.how;
    }
    owner.DestroyWindow();
}

TEST_F(PropertySheetTest, WizardButtonsAndPagesFollowTheVirtuals) {
    sheet.AddPage(&third);
    sheet.SetWizardMode();
    first.m_wizardButtons = PSWIZB_NEXT;
    second.m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    third.m_wizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
    std::vector<bool> backEnabled;
    Calls steps;
    ModalDriver driver([&](HWND) {
        // Back is disabled on the first page and enabled on the second, which gives the {false,
        // true} expected at the end.
        backEnabled.push_back(ButtonEnabled(ID_WIZBACK));
        sheet.PressButton(PSBTN_NEXT);
        backEnabled.push_back(ButtonEnabled(ID_WIZBACK));
        first.m_next = -1;  // (first is no longer active: it keeps nothing back)
        second.m_next = IDD_THIRD;  // a template id jumps to that page
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActivePage(), &third);
        EXPECT_TRUE(ButtonEnabled(ID_WIZFINISH));
        sheet.PressButton(PSBTN_BACK);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        // The refused Next leaves a lone "2.wiznext" with no "killactive". Setting 0 afterwards
        // lets the same button go on to the third page.
        second.m_next = -1;  // stay
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        second.m_next = 0;
        sheet.PressButton(PSBTN_NEXT);
        // Taken before Finish, so that the last check sees that step alone.
        steps = Take();
        sheet.PressButton(PSBTN_FINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(backEnabled, (std::vector<bool>{false, true}));
    // Only the first visit to a page has "init"; coming back to the second page gives just
    // "2.setactive".
    EXPECT_EQ(steps, (Calls{"1.init", "1.setactive", "1.wiznext", "1.killactive", "2.init", "2.setactive",
                            "2.wiznext", "2.killactive", "3.init", "3.setactive", "3.wizback", "3.killactive",
                            "2.setactive", "2.wiznext", "2.wiznext", "2.killactive", "3.setactive"}));
    EXPECT_EQ(Take(), (Calls{"3.wizfinish"}));
}

TEST_F(PropertySheetTest, ModelessSheetTakesTheStylesAskedFor) {
    // Styles passed here replace the default ones, so WS_VISIBLE has to be among them for the
    // sheet to show.
    ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(sheet.GetStyle() & WS_THICKFRAME);
    EXPECT_TRUE(sheet.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(sheet.IsWindowVisible());
    CPropertySheet plain(L"Plain");
    RecordingPage page(IDD_SECOND, "p");
    plain.AddPage(&page);
    // With no styles given, the sheet uses its defaults: a frame that cannot be resized, and
    // visible at once.
    ASSERT_TRUE(plain.Create());
    EXPECT_FALSE(plain.GetStyle() & WS_THICKFRAME);
    EXPECT_TRUE(plain.IsWindowVisible());
    plain.DestroyWindow();
}
