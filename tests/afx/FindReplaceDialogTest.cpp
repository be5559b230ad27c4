// CFindReplaceDialog: the system's modeless Find and Replace dialogs report each action
// to the owner's message map with what was typed, and the object goes with its window.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Read when the owner's message map is searched, as MFC applications register it.
const UINT WM_FINDREPLACE = ::RegisterWindowMessageW(FINDMSGSTRING);

// Counts the dialog objects alive. A successful Create hands the object over to its window, so
// this is how the tests see that it was freed.
int g_liveDialogs = 0;

class CountedFindReplaceDialog : public CFindReplaceDialog {
public:
    CountedFindReplaceDialog() { ++g_liveDialogs; }
    ~CountedFindReplaceDialog() override { --g_liveDialogs; }
};

// A copy of all the owner was told, taken during the message. The strings are copied because the
// dialog object may be gone when the test looks; after that, the from pointer serves only for
// comparing addresses.
struct Notice {
    CFindReplaceDialog* from;
    std::wstring find, replace;
    BOOL findNext, replaceCurrent, replaceAll, terminating, down, matchCase, wholeWord;
    BOOL windowAlive;
};

class FindOwner : public CWnd {
public:
    std::vector<Notice> notices;

protected:
    afx_msg LRESULT OnFindReplace(WPARAM, LPARAM lParam) {
        // The message carries only the system's structure in lParam; GetNotifier finds the dialog
        // object that belongs to it.
        CFindReplaceDialog* p = CFindReplaceDialog::GetNotifier(lParam);
        // SendMessage does not return until this handler has, so the notice is stored by the time
        // Press returns.
        notices.push_back({p, p->GetFindString().GetString(), p->GetReplaceString().GetString(), p->FindNext(),
                           p->ReplaceCurrent(), p->ReplaceAll(), p->IsTerminating(), p->SearchDown(), p->MatchCase(),
                           p->MatchWholeWord(), ::IsWindow(p->m_hWnd)});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FindOwner, CWnd)
    ON_REGISTERED_MESSAGE(WM_FINDREPLACE, OnFindReplace)
END_MESSAGE_MAP()

// Presses a button of the dialog as a click does.
void Press(HWND hDlg, int nID) {
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// BM_SETCHECK changes the state without a click, so it sends no command and does not clear the
// other button of a radio pair. Callers must set both.
void Check(HWND hDlg, int nID, BOOL bChecked) {
    ::SendDlgItemMessageW(hDlg, nID, BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

class FindReplaceDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from zero so that a dialog left over by a failed test does not spoil the next
        // one.
        g_liveDialogs = 0;
        ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    }
    void TearDown() override {
        // A test may have destroyed the owner already. Destroying it here also takes down dialogs
        // still open, so the count below must reach 0 on either path.
        if (owner.m_hWnd) owner.DestroyWindow();
        EXPECT_EQ(g_liveDialogs, 0);
    }
    // Returns a dialog that frees itself with its window, so tests end it with DestroyWindow and
    // never with delete. If Create fails, the object still belongs to the caller and is deleted
    // here.
    CountedFindReplaceDialog* Open(BOOL bFindOnly, LPCTSTR find, LPCTSTR replace = NULL, DWORD flags = FR_DOWN) {
        CountedFindReplaceDialog* dlg = new CountedFindReplaceDialog;
        if (!dlg->Create(bFindOnly, find, replace, flags, &owner)) {
            delete dlg;
            return nullptr;
        }
        return dlg;
    }
    FindOwner owner;
};

}  // namespace

TEST_F(FindReplaceDialogTest, CreateShowsTheTextsAndIsAttached) {
    CountedFindReplaceDialog* dlg = Open(FALSE, L"needle", L"thread", FR_DOWN | FR_MATCHCASE);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(::IsWindow(dlg->m_hWnd));
    // The permanent map must hold this very object, not a temporary wrapper for the handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg->m_hWnd), dlg);
    EXPECT_EQ(::GetWindow(dlg->m_hWnd, GW_OWNER), owner.m_hWnd);
    wchar_t text[64] = L"";
    ::GetDlgItemTextW(dlg->m_hWnd, edt1, text, 64);
    EXPECT_STREQ(text, L"needle");
    ::GetDlgItemTextW(dlg->m_hWnd, edt2, text, 64);
    EXPECT_STREQ(text, L"thread");
    EXPECT_EQ(::IsDlgButtonChecked(dlg->m_hWnd, chx2), (UINT)BST_CHECKED);
    // The object is deleted during this call, so dlg must not be used afterwards.
    dlg->DestroyWindow();
    EXPECT_EQ(g_liveDialogs, 0);
}

TEST_F(FindReplaceDialogTest, OwnerHearsEachActionWithWhatWasTyped) {
    // IDOK is Find Next in both dialogs, psh1 is Replace and psh2 is Replace All; each sets just
    // its own one of the three action flags.
    struct Case {
        BOOL findOnly;
        int button;
        bool matchCase, wholeWord, up;
        BOOL findNext, replaceCurrent, replaceAll;
        const wchar_t* replace;  // null: Find Next need not read the replacement
    } cases[] = {
        {TRUE, IDOK, false, false, false, TRUE, FALSE, FALSE, L""},
        {TRUE, IDOK, true, true, true, TRUE, FALSE, FALSE, L""},
        {FALSE, IDOK, true, false, false, TRUE, FALSE, FALSE, nullptr},
        {FALSE, psh1, false, true, false, FALSE, TRUE, FALSE, L"typed replace"},
        {FALSE, psh2, true, false, false, FALSE, FALSE, TRUE, L"typed replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "findOnly " << c.findOnly << " button " << c.button);
        // Cleared on each pass, so the count of one below covers this button press alone.
        owner.notices.clear();
        CountedFindReplaceDialog* dlg = Open(c.findOnly, L"old");
        ASSERT_NE(dlg, nullptr);
        HWND hDlg = dlg->m_hWnd;
        ::SetDlgItemTextW(hDlg, edt1, L"typed find");
        if (!c.findOnly) ::SetDlgItemTextW(hDlg, edt2, L"typed replace");
        Check(hDlg, chx2, c.matchCase);
        Check(hDlg, chx1, c.wholeWord);
        // The direction buttons are set, and the direction checked, for the Find dialog only. Both
        // buttons are set because Check does not clear the other one.
        if (c.findOnly) {
            Check(hDlg, rad1, c.up);
            Check(hDlg, rad2, !c.up);
        }
        Press(hDlg, c.button);
        ASSERT_EQ(owner.notices.size(), 1u);
        const Notice& n = owner.notices[0];
        EXPECT_EQ(n.from, dlg);
        EXPECT_EQ(n.find, L"typed find");
        if (c.replace) {
            EXPECT_EQ(n.replace, c.replace);
        }
        EXPECT_EQ(n.findNext, c.findNext);
        EXPECT_EQ(n.replaceCurrent, c.replaceCurrent);
        EXPECT_EQ(n.replaceAll, c.replaceAll);
        EXPECT_EQ(n.matchCase, (BOOL)c.matchCase);
        EXPECT_EQ(n.wholeWord, (BOOL)c.wholeWord);
        if (c.findOnly) {
            EXPECT_EQ(n.down, (BOOL)!c.up);
        }
        EXPECT_FALSE(n.terminating);
        // An action does not close the dialog; the object lives until the window is destroyed.
        EXPECT_EQ(g_liveDialogs, 1);
        dlg->DestroyWindow();
    }
}

TEST_F(FindReplaceDialogTest, ClosingTellsTheOwnerLastAndFreesTheObject) {
    CountedFindReplaceDialog* dlg = Open(FALSE, L"x");
    ASSERT_NE(dlg, nullptr);
    // The handle is saved first because the press below frees the object, after which dlg->m_hWnd
    // can no longer be read.
    HWND hDlg = dlg->m_hWnd;
    Press(hDlg, IDCANCEL);
    ASSERT_EQ(owner.notices.size(), 1u);
    // Only the address is compared here; the object behind it is already gone.
    EXPECT_EQ(owner.notices[0].from, dlg);
    EXPECT_TRUE(owner.notices[0].terminating);
    EXPECT_TRUE(owner.notices[0].windowAlive);  // the object is still there while told
    EXPECT_FALSE(::IsWindow(hDlg));
    EXPECT_EQ(g_liveDialogs, 0);
    // The handle must also have left the map, or a later window with the same value would be taken
    // for the deleted object.
    EXPECT_EQ(CWnd::FromHandlePermanent(hDlg), nullptr);
}

TEST_F(FindReplaceDialogTest, DestroyingTheOwnerTakesTheDialogAlong) {
    ASSERT_NE(Open(TRUE, L"a"), nullptr);
    ASSERT_NE(Open(FALSE, L"b"), nullptr);
    EXPECT_EQ(g_liveDialogs, 2);
    // Both dialogs are owned windows, which the system destroys with their owner, and each object
    // is deleted with its window.
    owner.DestroyWindow();
    EXPECT_EQ(g_liveDialogs, 0);
}

TEST_F(FindReplaceDialogTest, NotifierIsFoundWhateverTheCallerKeepsInCustData) {
    CountedFindReplaceDialog* dlg = new CountedFindReplaceDialog;
    // Set before Create, as a caller would. The value must come through unchanged, so the object
    // cannot be looked up by way of this field.
    dlg->m_fr.lCustData = 0x5A5A;
    ASSERT_TRUE(dlg->Create(TRUE, L"long enough", NULL, FR_DOWN, &owner));
    Press(dlg->m_hWnd, IDOK);
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].from, dlg);
    EXPECT_EQ(dlg->m_fr.lCustData, 0x5A5A);
    // A message without a structure yields null rather than a notifier.
    EXPECT_EQ(CFindReplaceDialog::GetNotifier(0), nullptr);
    dlg->DestroyWindow();
}

TEST_F(FindReplaceDialogTest, InitialTextIsCutToTheBuffer) {
    std::wstring longText(300, L'q');
    CountedFindReplaceDialog* dlg = Open(TRUE, longText.c_str());
    ASSERT_NE(dlg, nullptr);
    // Of the 300 characters 127 remain, which with the terminator fill a buffer of 128.
    EXPECT_EQ(dlg->GetFindString(), CString(longText.substr(0, 127).c_str()));
    dlg->DestroyWindow();
}

// The layer's loop gives the modeless dialog its keys: Enter in the text presses Find Next.
TEST_F(FindReplaceDialogTest, KeysReachTheDialogThroughTheLayersLoop) {
    CountedFindReplaceDialog* dlg = Open(TRUE, L"by key");
    ASSERT_NE(dlg, nullptr);
    // The message is built by hand and passed straight to the filter, so no real key press or
    // message queue is needed. It is addressed to the edit control, where typing would put it.
    MSG msg = {::GetDlgItem(dlg->m_hWnd, edt1), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    // TRUE means the message was used up and must not be dispatched as well.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_TRUE(owner.notices[0].findNext);
    EXPECT_EQ(owner.notices[0].find, L"by key");
    dlg->DestroyWindow();
}

// The system wants an owner to notify; without one (and no main window) nothing opens.
TEST_F(FindReplaceDialogTest, WithoutAnOwnerNothingOpensAndTheObjectStaysTheCallers) {
    // A main window could stand in as the owner, so the test holds only while there is none.
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    // Made directly rather than through Open, which would delete the object on failure and leave
    // nothing to check.
    CountedFindReplaceDialog* dlg = new CountedFindReplaceDialog;
    EXPECT_FALSE(dlg->Create(TRUE, L"x"));
    EXPECT_EQ(dlg->m_hWnd, (HWND)NULL);
    EXPECT_EQ(g_liveDialogs, 1);
    // A failed Create has no window to free the object with, so the caller does it, and the count
    // is back at 0 for TearDown.
    delete dlg;
}
