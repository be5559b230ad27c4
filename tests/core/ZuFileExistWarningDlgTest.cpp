// The overwrite warning: what is decided without asking (a missing file, the
// preference, the answers for all files, a locked file still existing), each answer
// of the dialog and what it leaves in the caller's flags, and the shortened name.
#include <ZuAppPref.h>
#include <ZuFileExistWarningDlg.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include "TestSupport.h"

namespace {

// Answers the next warning that starts: a message posted to the dialog (or to one of
// its buttons) once it has run its start, recording what it showed.
struct Answer {
    int button;  // 0: the message goes to the dialog itself
    UINT message;
    WPARAM wParam;
};
// The hook procedure gets no pointer to the test, so the planned answer and what was seen pass
// through these globals.
Answer g_answer;
HHOOK g_hook = NULL;
int g_started = 0;
CString g_shownName;
bool g_iconShown = false;

// This kind of hook runs after the window procedure has handled the message. At WM_INITDIALOG the
// name and the icon are therefore already in place and can be read.
LRESULT CALLBACK AnswerOnStart(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = (const CWPRETSTRUCT*)lParam;
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        ++g_started;
        wchar_t name[MAX_PATH] = {0};
        GetDlgItemTextW(call->hwnd, IDC_ZU_FILEEXIST_NAME, name, MAX_PATH);
        g_shownName = name;
        g_iconShown = SendDlgItemMessageW(call->hwnd, IDC_ZU_FILEEXIST_ICON, STM_GETICON, 0, 0) != 0;
        HWND target = g_answer.button ? GetDlgItem(call->hwnd, g_answer.button) : call->hwnd;
        // Posted so that it waits until the dialog runs its message loop; sent from here, it would
        // arrive while the dialog is still starting.
        PostMessageW(target, g_answer.message, g_answer.wParam, 0);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// Gives each test its own preference key, an existing file and the answering hook. The hook covers
// this thread alone, which is where the dialogs run.
class OverwriteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_info[AI_PREF_KEY] = L"Software\\Orvale Tests\\Overwrite";
        g_pref.SetAppInfo(&m_info);
        m_existing = m_dir.File(L"out\\existing.txt");
        ASSERT_TRUE(WriteFileBytes(m_existing, "old"));
        g_started = 0;
        g_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AnswerOnStart, NULL, GetCurrentThreadId());
        ASSERT_TRUE(g_hook);
    }
    // Without this, a dialog opened by a later test would be answered with whatever g_answer still
    // holds.
    void TearDown() override { UnhookWindowsHookEx(g_hook); }
    // TRUE means the file is to be kept. The two flags go in and out by reference, so a caller
    // passing the same variables again carries an "all files" answer to the next file.
    BOOL Check(const CString& file, BOOL ask, int& yesToAll, int& noToAll) {
        return ZuFileExistWarningDlg::CheckNoFileOverwrite(NULL, file, ask, yesToAll, noToAll);
    }
    RegistrySandbox m_registry;
    ScratchDir m_dir;
    _AppInfo m_info;
    CString m_existing;
};

}  // namespace

TEST_F(OverwriteFixture, DecidedWithoutAskingWhenNothingIsLeftToAsk) {
    const CString missing = m_dir.File(L"out\\missing.txt");
    // The rows show the precedence. A missing file is free to write whatever the flags say; Yes to
    // All wins over No to All; the preference wins over No to All and over not asking. With
    // nothing set and no question allowed, the file is kept.
    struct Case {
        const CString* file;
        BOOL ask;
        int yesToAll, noToAll, preference;
        BOOL keep;
    } cases[] = {
        {&missing, TRUE, 0, 1, 0, FALSE},    {&missing, FALSE, 0, 0, 0, FALSE},
        {&m_existing, TRUE, 1, 0, 0, FALSE}, {&m_existing, TRUE, 1, 1, 0, FALSE},
        {&m_existing, TRUE, 0, 1, 0, TRUE},  {&m_existing, FALSE, 0, 0, 0, TRUE},
        {&m_existing, FALSE, 0, 0, 1, FALSE}, {&m_existing, TRUE, 0, 1, 1, FALSE},
    };
    for (const Case& c : cases) {
        g_pref.PutInt(L"OverwriteExistingFile", c.preference);
        int yes = c.yesToAll, no = c.noToAll;
        EXPECT_EQ(c.keep, Check(*c.file, c.ask, yes, no)) << CStringA(*c.file).GetString() << " " << c.ask << " "
                                                          << c.yesToAll << c.noToAll << c.preference;
        // Deciding without a question must leave the caller's flags as they were.
        EXPECT_EQ(c.yesToAll, yes);
        EXPECT_EQ(c.noToAll, no);
    }
    EXPECT_EQ(0, g_started) << "no dialog";
}

TEST_F(OverwriteFixture, FileHeldOpenByAnotherStillExists) {
    // Share mode 0 refuses any further open, so a check that tried to read the file would take it
    // for missing.
    HANDLE held = CreateFileW(m_existing, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    FILE* reader = _wfopen(m_existing, L"r");
    EXPECT_EQ(nullptr, reader) << "the file cannot be opened for reading";
    if (reader) fclose(reader);
    int yes = 0, no = 0;
    EXPECT_TRUE(Check(m_existing, FALSE, yes, no)) << "and is kept all the same";
    CloseHandle(held);
}

TEST_F(OverwriteFixture, EachAnswerDecidesAndSetsTheFlagsForAllFiles) {
    // The keys are posted to the No button on purpose: Enter still means Yes there, so the button
    // receiving the key does not decide. Escape and the close box keep this one file and set
    // neither flag.
    struct Case {
        Answer answer;
        BOOL keep;
        int yesToAll, noToAll;
        const char* what;
    } cases[] = {
        {{IDC_ZU_FILEEXIST_YES, BM_CLICK, 0}, FALSE, 0, 0, "Yes"},
        {{IDC_ZU_FILEEXIST_YESTOALL, BM_CLICK, 0}, FALSE, 1, 0, "Yes to All"},
        {{IDC_ZU_FILEEXIST_NO, BM_CLICK, 0}, TRUE, 0, 0, "No"},
        {{IDC_ZU_FILEEXIST_NOTOALL, BM_CLICK, 0}, TRUE, 0, 1, "No to All"},
        {{IDC_ZU_FILEEXIST_NO, WM_KEYDOWN, VK_ESCAPE}, TRUE, 0, 0, "Escape"},
        {{0, WM_SYSCOMMAND, SC_CLOSE}, TRUE, 0, 0, "the close box"},
        {{IDC_ZU_FILEEXIST_NO, WM_KEYDOWN, VK_RETURN}, FALSE, 0, 0, "Enter, which is Yes"},
    };
    for (const Case& c : cases) {
        g_answer = c.answer;
        g_started = 0;
        g_shownName.Empty();
        int yes = 0, no = 0;
        EXPECT_EQ(c.keep, Check(m_existing, TRUE, yes, no)) << c.what;
        EXPECT_EQ(1, g_started) << c.what;
        EXPECT_EQ(c.yesToAll, yes) << c.what;
        EXPECT_EQ(c.noToAll, no) << c.what;
        EXPECT_EQ(m_existing, g_shownName) << c.what;
        EXPECT_TRUE(g_iconShown) << c.what;
    }
    // After Yes to All the next existing file is overwritten without a question; after
    // Yes it is asked about again.
    g_answer = {IDC_ZU_FILEEXIST_YESTOALL, BM_CLICK, 0};
    g_started = 0;
    int yes = 0, no = 0;
    EXPECT_FALSE(Check(m_existing, TRUE, yes, no));
    // The first call left yes at 1, so this one is decided from the flag and g_started stays at 1.
    EXPECT_FALSE(Check(m_existing, TRUE, yes, no));
    EXPECT_EQ(1, g_started);
}

TEST(FileExistWarningName, LongNamesKeepTheirDriveAndTheirLastFiftyCharacters) {
    // 46 letters and the 4 characters of ".txt" make exactly the 50 that are kept.
    const CString tail50 = CString(L'b', 46) + L".txt";
    // 3 + 52 = 55 characters, the longest name checked here that is left whole; the next one, 3 +
    // 3 + 50 = 56, is shortened.
    const CString at55 = L"C:\\" + CString(L'a', 52);
    EXPECT_EQ(at55, ZuFileExistWarningDlg::ShortName(at55));
    const CString at56 = L"C:\\" + CString(L'a', 3) + tail50;
    ASSERT_EQ(56, at56.GetLength());
    EXPECT_EQ(CString(L"C:\\ ... ") + tail50, ZuFileExistWarningDlg::ShortName(at56));
    // 10 + 1 + 50 = 61 characters without a drive: two leading characters are kept in place of the
    // three of "C:\".
    const CString relative = CString(L'r', 10) + L"\\" + tail50;
    EXPECT_EQ(CString(L"rr ... ") + tail50, ZuFileExistWarningDlg::ShortName(relative));

    ZuFileExistWarningDlg dlg;
    CString name = L"D:\\" + CString(L'x', 60) + tail50;
    dlg.SetFileName(name);
    // Both flags are set beforehand to show that starting the dialog clears them.
    dlg.m_bYesToAll = dlg.m_bNoToAll = TRUE;
    // Created modeless, so the text and flags can be read without a message loop or an answer. The
    // file name has to be set before, since the start puts its short form into the control.
    ASSERT_TRUE(dlg.Create(IDD_ZU_FILEEXIST, NULL));
    CString shown;
    dlg.GetDlgItemText(IDC_ZU_FILEEXIST_NAME, shown);
    EXPECT_EQ(CString(L"D:\\ ... ") + tail50, shown);
    EXPECT_FALSE(dlg.GetYesToAll());
    EXPECT_FALSE(dlg.GetNoToAll());
    dlg.DestroyWindow();
}
