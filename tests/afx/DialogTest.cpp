// CDialog: the modal loop (owner disabled, EndDialog result, ContinueModal, idle
// command updates, the pre-translate walk before dialog navigation), modeless
// dialogs, and the data exchange between members and controls.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// The tests rely on the ids being consecutive. One reads the controls as IDC_TEXT + i for i from 0
// to 3, so 4111 to 4114 have to stay text, int, unsigned and real in that order, and the radio
// button calls take IDC_RADIO1 to IDC_RADIO2 as a range.
enum {
    IDD_TEST = 4101,
    IDC_TEXT = 4111,
    IDC_INT = 4112,
    IDC_UINT = 4113,
    IDC_REAL = 4114,
    IDC_CHECK = 4115,
    IDC_RADIO1 = 4116,
    IDC_RADIO2 = 4117,
    IDC_COMMAND = 4118,
    IDC_UPDATED = 4119,
    IDC_UNHANDLED = 4120,
};

const UINT WM_STEP = WM_APP + 1;
// Has to differ from PlainUpdateDialog's kTick, because that class tells its two timers apart by
// id alone.
const UINT_PTR kWatchdog = 77;

// Shared by the edit, the dialog and the owner. Each appends its name on entry to
// PreTranslateMessage, so the sequence of entries is the path the message took.
std::vector<std::string> g_order;
std::vector<CString> g_prompts;

// Returns at once, so a failed field leaves its text in g_prompts and the test carries on without
// anyone having to answer a prompt.
void AFXAPI RecordPrompt(HWND, LPCTSTR lpszText) { g_prompts.push_back(lpszText); }

// Logs only key presses and WM_APP + 5, so the WM_STEP and timer messages that drive the script
// don't clutter g_order.
class RecordingEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_APP + 5) g_order.push_back("edit");
        return CEdit::PreTranslateMessage(pMsg);
    }
};

class OwnerWnd : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_APP + 5) g_order.push_back("owner");
        return CWnd::PreTranslateMessage(pMsg);
    }
};

// A dialog that runs a script of steps, one per posted WM_STEP, inside its own modal
// loop. A step may instead wait for the next idle command update.
class ScriptDialog : public CDialog {
public:
    typedef std::function<void(ScriptDialog&)> Step;
    std::vector<Step> steps;
    // Still 0 after DoModal means that no step ran, which is how a test shows the loop was never
    // entered.
    size_t nextStep = 0;
    Step onInit;
    // Set by a step to park the script: OnStep then posts nothing, the queue can run dry, and
    // OnUpdateUpdated clears the flag and posts the next WM_STEP.
    bool waitForIdle = false;
    bool stopLoop = false;
    bool swallowEscape = false;
    bool enableUpdated = true;
    int updates = 0;
    int commands = 0;
    int editChanges = 0;
    bool okCalled = false;

    // These starting values differ from everything the tests type in, so a member that was saved
    // can be told from one left alone. m_radio is a zero-based index into the group: 1 selects
    // IDC_RADIO2.
    CString m_text = L"hello";
    int m_int = 12;
    UINT m_uint = 7;
    double m_real = 2.5;
    int m_check = 1;
    int m_radio = 1;
    RecordingEdit m_edit;

    explicit ScriptDialog(CWnd* pParent) : CDialog(IDD_TEST, pParent) {}

    // Runs in both directions, from the members on loading and into them on saving. DDX_Control
    // comes first so that m_edit is attached to its window before text moves through the same id.
    // A field that fails on saving ends the exchange there, so the fields after it are not read.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEXT, m_edit);
        DDX_Text(pDX, IDC_TEXT, m_text);
        DDX_Text(pDX, IDC_INT, m_int);
        DDX_Text(pDX, IDC_UINT, m_uint);
        DDX_Text(pDX, IDC_REAL, m_real);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Radio(pDX, IDC_RADIO1, m_radio);
    }

    // The base call comes first because it loads the controls and attaches m_edit, and onInit
    // inspects the result. The first WM_STEP is posted rather than sent, so the script starts from
    // the message loop and not inside dialog creation.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(kWatchdog, 10000, NULL);  // a broken loop fails the test instead of hanging it
        if (onInit) onInit(*this);
        PostMessage(WM_STEP);
        return TRUE;
    }
    // Setting stopLoop ends the loop without any EndDialog call, so no result is ever supplied.
    BOOL ContinueModal() override { return !stopLoop && CDialog::ContinueModal(); }
    // The flag is set before the base call, so it records the click even when the data exchange
    // fails and the dialog stays open.
    void OnOK() override {
        okCalled = true;
        CDialog::OnOK();
    }
    // Logging comes before the swallow test, so a swallowed Escape is recorded too. Returning TRUE
    // stops the message here; otherwise the base class passes it to dialog navigation, which turns
    // Escape into IDCANCEL.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_APP + 5) g_order.push_back("dialog");
        if (swallowEscape && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
        return CDialog::PreTranslateMessage(pMsg);
    }

    afx_msg LRESULT OnStep(WPARAM, LPARAM) {
        // A WM_STEP is posted after the last step too, unless that step waits for idle or destroys
        // the window. It ends here, and a script that never closes the dialog is left to the
        // watchdog.
        if (nextStep >= steps.size()) return 0;
        // The index moves on before the call, so a step that pumps messages itself cannot be
        // started a second time.
        Step step = steps[nextStep++];
        step(*this);
        if (waitForIdle) return 0;
        // A step may have destroyed the window, and m_hWnd is then NULL.
        if (m_hWnd) PostMessage(WM_STEP);
        return 0;
    }
    // No test expects -99, so a dialog closed by the watchdog shows up as a wrong DoModal result.
    afx_msg void OnTimer(UINT_PTR nIDEvent) {
        if (nIDEvent == kWatchdog) EndDialog(-99);
    }
    afx_msg void OnCommandButton() {
        ++commands;
        EndDialog(IDC_COMMAND);
    }
    // Reached through UpdateDialogControls, which OnKickIdle calls. Clearing waitForIdle before
    // posting means one wait releases exactly one step. Since the message is posted, the current
    // pass over the controls finishes before that step looks at them.
    afx_msg void OnUpdateUpdated(CCmdUI* pCmdUI) {
        ++updates;
        pCmdUI->Enable(enableUpdated);
        if (waitForIdle) {
            waitForIdle = false;
            PostMessage(WM_STEP);
        }
    }
    // The first idle round unchecks the box that m_check = 1 had checked, so a test of the loaded
    // state has to read it in onInit, before the loop runs.
    afx_msg void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(0); }
    // The dialog asks for command updates in its idle time, as MFC dialogs do.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lParam) {
        // lParam counts the kicks within one idle period, so the controls are updated once per
        // period. FALSE leaves controls without a handler as they are.
        if (lParam == 0) UpdateDialogControls(this, FALSE);
        return FALSE;
    }
    afx_msg void OnTextChange() { ++editChanges; }

    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Builds the message a real click produces: id in the low word, BN_CLICKED in the high word,
    // control handle in lParam. It is sent, so the handler has finished on return. The id must
    // belong to a control of the dialog.
    void SendCommand(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(id)->m_hWnd); }

    DECLARE_MESSAGE_MAP()
};

// IDC_UNHANDLED has no entry here, and the tests depend on that: it shows what command updates do
// to a button nobody handles.
BEGIN_MESSAGE_MAP(ScriptDialog, CDialog)
    ON_MESSAGE(WM_STEP, OnStep)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_COMMAND, OnCommandButton)
    ON_UPDATE_COMMAND_UI(IDC_UPDATED, OnUpdateUpdated)
    ON_UPDATE_COMMAND_UI(IDC_CHECK, OnUpdateCheck)
    ON_EN_CHANGE(IDC_TEXT, OnTextChange)
END_MESSAGE_MAP()

struct DialogTest : public ::testing::Test {
    OwnerWnd owner;
    // The logs are globals and would otherwise carry entries from one test to the next. The report
    // hook has to be in place before any dialog saves its fields.
    void SetUp() override {
        g_order.clear();
        g_prompts.clear();
        CDataExchange::s_pfnReportError = RecordPrompt;
        ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL));
        owner.ShowWindow(SW_SHOWNOACTIVATE);
    }
};

TEST_F(DialogTest, DoModalReturnsTheEndDialogValueWithTheOwnerDisabledMeanwhile) {
    ScriptDialog dlg(&owner);
    bool attachedInInit = false, ownerDisabledInLoop = false;
    dlg.onInit = [&](ScriptDialog& d) { attachedInInit = CWnd::FromHandlePermanent(d.m_hWnd) == &d; };
    dlg.steps.push_back([&](ScriptDialog& d) {
        // Read inside a step because the owner is enabled again by the time DoModal returns.
        ownerDisabledInLoop = !owner.IsWindowEnabled();
        d.SendCommand(IDC_COMMAND);
    });
    EXPECT_EQ(dlg.DoModal(), IDC_COMMAND);
    EXPECT_TRUE(attachedInInit);
    EXPECT_TRUE(ownerDisabledInLoop);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // Only the window is gone. The object is a local of the test, so its members can still be
    // read.
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
    EXPECT_EQ(dlg.commands, 1);
}

TEST_F(DialogTest, OkSavesTheControlsAndCancelDoesNot) {
    struct Run {
        int command;
        INT_PTR expected;
        bool saved;
    } runs[] = {{IDOK, IDOK, true}, {IDCANCEL, IDCANCEL, false}};
    for (const Run& run : runs) {
        // A new dialog for each run, so the cancel run starts from the default members and not
        // from what the OK run saved.
        ScriptDialog dlg(&owner);
        CString shown[4];
        int shownCheck = -1, shownRadio = -1, changesAfterLoad = -1;
        dlg.onInit = [&](ScriptDialog& d) {
            // i = 0 to 3 reads IDC_TEXT, IDC_INT, IDC_UINT and IDC_REAL.
            for (int i = 0; i < 4; ++i) d.GetDlgItemText(IDC_TEXT + i, shown[i]);
            shownCheck = d.IsDlgButtonChecked(IDC_CHECK);
            shownRadio = d.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO2);
            changesAfterLoad = d.editChanges;
        };
        dlg.steps.push_back([&](ScriptDialog& d) {
            d.SetDlgItemText(IDC_TEXT, L"world");
            // The blanks around -40 must be ignored. 4000000000 is above the largest int,
            // 2147483647, but fits a UINT, so it only survives if the field is read as unsigned.
            // 0.125 is exact in binary.
            d.SetDlgItemText(IDC_INT, L" -40 ");
            d.SetDlgItemText(IDC_UINT, L"4000000000");
            d.SetDlgItemText(IDC_REAL, L"0.125");
            d.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
            d.CheckRadioButton(IDC_RADIO1, IDC_RADIO2, IDC_RADIO1);
            d.SendCommand(run.command);
        });
        EXPECT_EQ(dlg.DoModal(), run.expected);
        EXPECT_EQ(shown[0], L"hello");
        EXPECT_EQ(shown[1], L"12");
        EXPECT_EQ(shown[2], L"7");
        EXPECT_EQ(shown[3], L"2.5");
        EXPECT_EQ(shownCheck, BST_CHECKED);
        EXPECT_EQ(shownRadio, IDC_RADIO2);
        EXPECT_EQ(changesAfterLoad, 0);  // loading the controls is not the user's change
        EXPECT_EQ(dlg.editChanges, 1);
        EXPECT_EQ(dlg.okCalled, run.command == IDOK);
        if (run.saved) {
            EXPECT_EQ(dlg.m_text, L"world");
            EXPECT_EQ(dlg.m_int, -40);
            EXPECT_EQ(dlg.m_uint, 4000000000u);
            EXPECT_DOUBLE_EQ(dlg.m_real, 0.125);
            EXPECT_EQ(dlg.m_check, 0);
            EXPECT_EQ(dlg.m_radio, 0);
        } else {
            EXPECT_EQ(dlg.m_text, L"hello");
            EXPECT_EQ(dlg.m_int, 12);
        }
    }
}

TEST_F(DialogTest, BadFieldKeepsTheDialogOpenAndTheMemberUnchanged) {
    ScriptDialog dlg(&owner);
    bool openAfterBadOk = false;
    HWND focusAfterBadOk = NULL, intEdit = NULL;
    dlg.steps.push_back([&](ScriptDialog& d) {
        // The digits are followed by a letter, so reading 12 and ignoring the rest would be wrong:
        // the whole field has to be a number.
        d.SetDlgItemText(IDC_INT, L"12x");
        intEdit = d.GetDlgItem(IDC_INT)->m_hWnd;
        d.SendCommand(IDOK);
        // SendCommand has already returned from OnOK here. The failed save skipped EndDialog, so
        // the window exists and the loop would go on, which is what lets the second step run.
        openAfterBadOk = IsWindow(d.m_hWnd) && d.ContinueModal();
        focusAfterBadOk = GetFocus();
    });
    dlg.steps.push_back([&](ScriptDialog& d) {
        d.SetDlgItemText(IDC_INT, L"13");
        d.SendCommand(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterBadOk);
    EXPECT_EQ(focusAfterBadOk, intEdit);
    // Exactly one entry: the second OK, with 13 in the field, adds no prompt.
    EXPECT_EQ(g_prompts, std::vector<CString>({L"Please enter an integer."}));
    EXPECT_EQ(dlg.m_int, 13);
}

TEST_F(DialogTest, ContinueModalFalseEndsTheLoop) {
    ScriptDialog dlg(&owner);
    dlg.steps.push_back([](ScriptDialog& d) { d.stopLoop = true; });
    EXPECT_EQ(dlg.DoModal(), -1);  // nobody called EndDialog
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, EndDialogDuringOnInitDialogNeverEntersTheLoop) {
    ScriptDialog dlg(&owner);
    dlg.onInit = [](ScriptDialog& d) { d.EndDialog(7); };
    // Would turn the result into 8 if the WM_STEP posted by OnInitDialog were ever delivered.
    dlg.steps.push_back([](ScriptDialog& d) { d.EndDialog(8); });
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(dlg.nextStep, 0u);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, MissingTemplateFailsWithoutTouchingTheOwner) {
    // A plain CDialog, because ScriptDialog always passes IDD_TEST. No template has the id 4199.
    CDialog dlg(4199, &owner);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_FALSE(dlg.Create(4199, &owner));
}

TEST_F(DialogTest, IdleRunsTheCommandUpdatesOfTheControls) {
    ScriptDialog dlg(&owner);
    // Each starts as the opposite of what is expected, so a second step that never ran fails the
    // test.
    bool updatedEnabled = true, unhandledEnabled = false;
    int checkState = -1;
    dlg.enableUpdated = false;
    // Parks the script until an idle round has called OnUpdateUpdated. The second step therefore
    // sees the controls after a full update pass.
    dlg.steps.push_back([](ScriptDialog& d) { d.waitForIdle = true; });
    dlg.steps.push_back([&](ScriptDialog& d) {
        updatedEnabled = d.Enabled(IDC_UPDATED);
        unhandledEnabled = d.Enabled(IDC_UNHANDLED);  // no handler: left alone
        checkState = d.IsDlgButtonChecked(IDC_CHECK);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GE(dlg.updates, 1);
    EXPECT_FALSE(updatedEnabled);
    EXPECT_TRUE(unhandledEnabled);
    EXPECT_EQ(checkState, BST_UNCHECKED);  // set through the update handler
}

// A plain dialog's update handlers stay idle: nothing in MFC's dialog runs them.
class PlainUpdateDialog : public CDialog {
public:
    explicit PlainUpdateDialog(CWnd* pParent) : CDialog(IDD_TEST, pParent) {}
    int updates = 0;
    // Counts ticks: the first four leave the dialog open and the fifth ends it with IDOK, so the
    // loop has had several chances to go idle before updates is checked.
    int kicks = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(kWatchdog, 10000, NULL);
        SetTimer(kTick, 1, NULL);  // each tick is followed by an idle round of the loop
        return TRUE;
    }
    afx_msg void OnUpdateUpdated(CCmdUI*) { ++updates; }
    afx_msg void OnTimer(UINT_PTR nIDEvent) {
        if (nIDEvent == kWatchdog) EndDialog(-99);
        else if (++kicks == 5) EndDialog(IDOK);
    }
    static const UINT_PTR kTick = 78;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlainUpdateDialog, CDialog)
    ON_UPDATE_COMMAND_UI(IDC_UPDATED, OnUpdateUpdated)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogTest, PlainDialogRunsNoUpdateHandlersOnItsOwn) {
    PlainUpdateDialog dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(5, dlg.kicks);
    EXPECT_EQ(0, dlg.updates);
}

TEST_F(DialogTest, WrappersKeptFromOnInitDialogSurviveTheLoopsIdle) {
    ScriptDialog dlg(&owner);
    CWnd* kept = nullptr;  // a temporary wrapper, as GetDlgItem gives for a plain control
    bool markKept = false;
    dlg.onInit = [&](ScriptDialog& d) {
        kept = d.GetDlgItem(IDC_UNHANDLED);
        // The mark identifies the object itself. If idle deleted the wrapper, GetDlgItem could
        // build a new one at the same address, and comparing pointers alone would not notice.
        kept->m_nFlags = 0x5A5A0000;
    };
    dlg.steps.push_back([](ScriptDialog& d) { d.waitForIdle = true; });
    dlg.steps.push_back([&](ScriptDialog& d) {
        markKept = d.GetDlgItem(IDC_UNHANDLED) == kept && kept->m_nFlags == 0x5A5A0000u;
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GE(dlg.updates, 1);  // idle did run
    EXPECT_TRUE(markKept);
}

TEST_F(DialogTest, PreTranslateWalksUpBeforeDialogNavigation) {
    ScriptDialog dlg(&owner);
    std::vector<std::string> keyOrder, plainOrder;
    bool openAfterSwallowedEscape = false;
    // Posted, because only messages the loop takes from the queue pass through
    // PreTranslateMessage. OnStep posts the next WM_STEP behind this one, so the walk is complete
    // when the following step reads g_order.
    dlg.steps.push_back([](ScriptDialog& d) { d.m_edit.PostMessage(WM_APP + 5); });
    dlg.steps.push_back([&](ScriptDialog& d) {
        plainOrder = g_order;
        g_order.clear();
        d.m_edit.PostMessage(WM_KEYDOWN, 'A', 1);
    });
    dlg.steps.push_back([&](ScriptDialog& d) {
        keyOrder = g_order;
        d.swallowEscape = true;
        d.m_edit.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    });
    dlg.steps.push_back([&](ScriptDialog& d) {
        // Had the first Escape reached dialog navigation, the dialog would already be ending and
        // this would be false.
        openAfterSwallowedEscape = d.ContinueModal() != FALSE;
        d.swallowEscape = false;
        d.m_edit.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);  // now the dialog navigation cancels
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Up through every layer window, ending at the top; the dialog's navigation
    // takes keyboard messages, so the owner never sees those.
    EXPECT_EQ(plainOrder, std::vector<std::string>({"edit", "dialog", "owner"}));
    EXPECT_EQ(keyOrder, std::vector<std::string>({"edit", "dialog"}));
    EXPECT_TRUE(openAfterSwallowedEscape);
}

// --- modeless dialogs and the exchange itself ---

int g_modelessDeleted = 0;

class ModelessDialog : public ScriptDialog {
public:
    explicit ModelessDialog(CWnd* pParent) : ScriptDialog(pParent) {}
    ~ModelessDialog() override { ++g_modelessDeleted; }
    // PostNcDestroy is the last call the window makes on its object. The dialog must therefore
    // come from new, and nobody may touch it after DestroyWindow.
    void PostNcDestroy() override { delete this; }
};

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyedAndMayDeleteItself) {
    g_modelessDeleted = 0;
    ModelessDialog* dlg = new ModelessDialog(&owner);
    bool initRan = false;
    dlg->onInit = [&](ScriptDialog&) { initRan = true; };
    ASSERT_TRUE(dlg->Create(IDD_TEST, &owner));
    EXPECT_TRUE(initRan);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // Copied now because DestroyWindow deletes the object, and the handle is still needed for the
    // check afterwards.
    HWND hWnd = dlg->m_hWnd;
    EXPECT_EQ(::GetWindow(hWnd, GW_OWNER), owner.m_hWnd);
    dlg->DestroyWindow();
    EXPECT_EQ(g_modelessDeleted, 1);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(DialogTest, FailedFieldsReportAndLeaveTheMember) {
    ScriptDialog dlg(&owner);
    ASSERT_TRUE(dlg.Create(IDD_TEST, &owner));
    // The large numbers are one past the limit: 2147483648 for an int and 4294967296 for a UINT.
    // "3 4" has a blank between digits, and "1.5e" has an exponent sign without digits.
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* prompt;
    } cases[] = {
        {IDC_INT, L"", L"Please enter an integer."},
        {IDC_INT, L"3 4", L"Please enter an integer."},
        {IDC_INT, L"2147483648", L"Please enter an integer."},
        {IDC_UINT, L"-1", L"Please enter a positive integer."},
        {IDC_UINT, L"4294967296", L"Please enter a positive integer."},
        {IDC_REAL, L"1.5e", L"Please enter a number."},
        {IDC_REAL, L"abc", L"Please enter a number."},
    };
    for (const Case& c : cases) {
        g_prompts.clear();
        // Writes the good member values back over the previous case's bad text, so the field under
        // test is the only one that can fail and just one prompt is expected.
        dlg.UpdateData(FALSE);
        dlg.SetDlgItemText(c.id, c.text);
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.text;
        EXPECT_EQ(g_prompts, std::vector<CString>({c.prompt})) << c.text;
        EXPECT_EQ(dlg.m_int, 12);
        EXPECT_EQ(dlg.m_uint, 7u);
        EXPECT_DOUBLE_EQ(dlg.m_real, 2.5);
    }
    g_prompts.clear();
    dlg.UpdateData(FALSE);
    dlg.SetDlgItemText(IDC_REAL, L"  -3.75  ");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_DOUBLE_EQ(dlg.m_real, -3.75);
    EXPECT_TRUE(g_prompts.empty());
    dlg.DestroyWindow();
}

// Exchange helpers on their own, against a dialog that has the controls.
class RangeDialog : public CDialog {
public:
    int value = 5;
    CString text = L"abc";
    RangeDialog() : CDialog(IDD_TEST) {}
    // Each DDV call follows the DDX call for the same control, since it checks the value just
    // exchanged and a failure is reported against the control last prepared.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_INT, value);
        DDV_MinMaxInt(pDX, value, 1, 10);
        DDX_Text(pDX, IDC_TEXT, text);
        DDV_MaxChars(pDX, text, 4);
    }
};

TEST_F(DialogTest, RangeChecksRunOnSavingOnly) {
    RangeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST, &owner));
    EXPECT_EQ(dlg.GetDlgItem(IDC_TEXT)->SendMessage(EM_GETLIMITTEXT), 4);  // loading limits the edit
    // 11 is one above the limit and 10, used next, is the limit itself, so the range includes its
    // ends. The text "abc" fits in four characters and cannot cause the failure.
    dlg.SetDlgItemText(IDC_INT, L"11");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(g_prompts, std::vector<CString>({L"Please enter an integer between 1 and 10."}));
    dlg.SetDlgItemText(IDC_INT, L"10");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.value, 10);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DirectUpdateCanDisablePushButtonsWithoutHandlers) {
    ScriptDialog dlg(&owner);
    ASSERT_TRUE(dlg.Create(IDD_TEST, &owner));
    // TRUE also disables push buttons for which no handler is found, unlike the FALSE that
    // OnKickIdle passes.
    dlg.UpdateDialogControls(&dlg, TRUE);
    EXPECT_FALSE(dlg.Enabled(IDC_UNHANDLED));  // a push button nobody handles
    EXPECT_TRUE(dlg.Enabled(IDC_COMMAND));     // ON_BN_CLICKED counts as a handler
    EXPECT_TRUE(dlg.Enabled(IDC_CHECK));       // check boxes stay
    EXPECT_TRUE(dlg.Enabled(IDC_TEXT));        // and so do edits
    EXPECT_TRUE(dlg.Enabled(IDOK));            // CDialog handles IDOK
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DefaultButtonAndDialogUnits) {
    ScriptDialog dlg(&owner);
    ASSERT_TRUE(dlg.Create(IDD_TEST, &owner));
    dlg.SetDefID(IDC_COMMAND);
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDC_COMMAND);
    EXPECT_EQ(HIWORD(dlg.GetDefID()), DC_HASDEFID);
    // Four horizontal and eight vertical dialog units make one average character cell. The size in
    // pixels depends on the dialog's font, so the test only asks for positive values.
    CRect units(0, 0, 4, 8);
    dlg.MapDialogRect(&units);
    EXPECT_GT(units.right, 0);
    EXPECT_GT(units.bottom, 0);
    dlg.DestroyWindow();
}

// Initial combo and list box strings as a resource script's DLGINIT block holds
// them: records of control id, the 16-bit era message number, length (with the
// terminating zero) and 8-bit text, packed without alignment, ended by a zero id.
std::vector<BYTE> DialogInitRecords(const std::vector<std::pair<WORD, std::string>>& records, WORD message) {
    std::vector<BYTE> bytes;
    auto put = [&](const void* p, size_t n) { bytes.insert(bytes.end(), (const BYTE*)p, (const BYTE*)p + n); };
    for (const auto& record : records) {
        // Counts the terminating zero: "Kelvin" gives 7, and its record takes 2 + 2 + 4 + 7 = 15
        // bytes.
        DWORD length = (DWORD)record.second.size() + 1;
        put(&record.first, 2);
        put(&message, 2);
        put(&length, 4);
        put(record.second.c_str(), length);
    }
    WORD end = 0;
    put(&end, 2);
    return bytes;
}

// The caller supplies the count and text messages, so one function serves combo boxes and list
// boxes. Items are joined with "|", and an empty control gives an empty string. An item may have
// at most 63 characters, as the buffer holds 64 with the zero.
CString ItemsOf(CWnd* pControl, UINT countMessage, UINT textMessage) {
    CString items;
    int count = (int)pControl->SendMessage(countMessage);
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {0};
        pControl->SendMessage(textMessage, i, (LPARAM)text);
        items += (i ? L"|" : L"") + CString(text);
    }
    return items;
}

// Typed WORD because DialogInitRecords writes each id as exactly two bytes.
const WORD IDC_COMBO = 4130, IDC_LIST = 4131;

// Reads the combo box as a derived OnInitDialog sees it after the base one ran.
class ComboDialog : public CDialog {
public:
    CString itemsSeenByInit;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        itemsSeenByInit = ItemsOf(GetDlgItem(IDC_COMBO), CB_GETCOUNT, CB_GETLBTEXT);
        return TRUE;
    }
};

TEST_F(DialogTest, DialogInitDataFillsComboAndListBoxesInTheBaseOnInitDialog) {
    DialogTemplate t(L"Init", WS_POPUP);
    t.Add(0x85, IDC_COMBO, L"", CBS_DROPDOWNLIST | WS_VSCROLL, 5, 5, 80, 60);
    t.Add(0x83, IDC_LIST, L"", LBS_NOTIFY, 5, 25, 80, 40);
    std::vector<BYTE> init = DialogInitRecords({{IDC_COMBO, "Fahrenheit"}, {IDC_COMBO, "Kelvin"}}, 0x0403);
    std::vector<BYTE> listInit = DialogInitRecords({{IDC_LIST, "Four"}, {IDC_LIST, "Five!"}}, 0x0401);
    // Removes the two-byte zero id that ends the combo records. Left in, it would end the block
    // before the list box records; listInit brings its own end mark.
    init.pop_back(), init.pop_back();  // one block for both controls
    init.insert(init.end(), listInit.begin(), listInit.end());

    ComboDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &owner, init.data()));
    // The items keep the order of the records because neither control has a sort style. A sorted
    // list box would put "Five!" before "Four".
    EXPECT_EQ(dlg.itemsSeenByInit, L"Fahrenheit|Kelvin");
    EXPECT_EQ(ItemsOf(dlg.GetDlgItem(IDC_LIST), LB_GETCOUNT, LB_GETTEXT), L"Four|Five!");
    dlg.DestroyWindow();
}

}  // namespace
