// The main window's online update check: the schedule, the one-minute timer that runs
// the worker against the loopback update service, the worker's report by command
// 10010, the updater's start through the shell seam, the result polling, and one
// whole run with the updater stand-in.
#include <GlobalHelper.h>
#include <ZuAppPref.h>
#include <ZuMainDialog.h>
#include <ZuUpdateCheck.h>
#include <gtest/gtest.h>
#include <time.h>
#include <memory>
#include <string>
#include <vector>
#include "DialogTemplate.h"
#include "HttpTestServer.h"
#include "TestSupport.h"

namespace {

struct ShellCall {
    HWND owner;
    bool verbGiven, folderGiven;
    std::wstring program, arguments;
    INT show;
};
std::vector<ShellCall> g_shell;
INT_PTR g_shellResult = 42;
HINSTANCE WINAPI RecordShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR params, LPCWSTR folder,
                                    INT show) {
    g_shell.push_back({owner, verb != NULL, folder != NULL, file, params ? params : L"", show});
    return (HINSTANCE)g_shellResult;
}

// Starts the program for real, as the shell would, and keeps its process to wait for.
HANDLE g_started = NULL;
HINSTANCE WINAPI RealShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR params, LPCWSTR folder, INT show) {
    SHELLEXECUTEINFOW info = {sizeof info};
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = verb;
    info.lpFile = file;
    info.lpParameters = params;
    info.lpDirectory = folder;
    info.nShow = show;
    if (!ShellExecuteExW(&info)) return (HINSTANCE)(INT_PTR)2;
    g_started = info.hProcess;
    return info.hInstApp;
}

class UpdateMain : public ZuMainDialog {
public:
    explicit UpdateMain(const CString& downloads) : ZuMainDialog(0x65, NULL), m_downloads(downloads) {}
    CString GetVupDestDir() override { return m_downloads; }
    void HandleUpdateResult(DWORD code) override {
        results.push_back(code);
        ZuMainDialog::HandleUpdateResult(code);
    }
    // TRUE when the timer was running (it is stopped by asking).
    BOOL TimerWasRunning(UINT_PTR id) { return KillTimer(id); }
    void Tick(UINT_PTR id) { SendMessage(WM_TIMER, id, 0); }
    // Command 10010 posted to the window, taken from the queue.
    bool TakeUpdateCommand() {
        MSG msg;
        bool found = false;
        while (PeekMessageW(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            found = found || (msg.wParam == ID_ZU_CHECK_UPDATE && msg.lParam == 0);
        return found;
    }

    CString m_downloads;
    std::vector<DWORD> results;
};

CString LocalDate(int daysFromToday) {
    time_t now = time(NULL);
    struct tm day = *localtime(&now);
    day.tm_mday += daysFromToday;
    day.tm_hour = 12;
    mktime(&day);
    wchar_t text[16];
    wcsftime(text, 16, L"%Y-%m-%d", &day);
    return text;
}

// The application information of a host with an update address, its preferences in
// the given key of the user's registry, and its main window.
class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_shell.clear();
        g_shellResult = 42;
        ZuMainDialog::s_pfnShellExecute = RecordShellExecute;
        SetCurrentDirectoryW(m_dir.Path());
        m_info[AI_PREF_KEY] = PrefKey();
        m_info[AI_PRODUCT_NAME] = L"Test Product";
        m_info[AI_PRODUCT_VERSION] = L"1.0.0";
        m_info[AI_PRODUCT_CODENAME] = L"ORV";
        m_info[AI_UPDATE_CHANNEL] = HttpTestUrl(L"/update/2.0.0");
        g_pref.SetAppInfo(&m_info);
    }
    void TearDown() override {
        if (m_main && m_main->GetSafeHwnd()) m_main->DestroyWindow();
        m_main.reset();
        ZuMainDialog::s_pfnShellExecute = ::ShellExecuteW;
        _AppInfo none;
        g_pref.SetAppInfo(&none);
    }
    virtual CString PrefKey() { return L"Software\\Orvale Tests\\Main Update"; }
    void SetAddress(const CString& address) {
        m_info[AI_UPDATE_CHANNEL] = address;
        g_pref.SetAppInfo(&m_info);
    }
    void Start() {
        if (m_main && m_main->GetSafeHwnd()) m_main->DestroyWindow();
        m_main.reset(new UpdateMain(Downloads()));
        ASSERT_TRUE(m_main->CreateIndirect(m_template.Get(), NULL));
    }
    CString Downloads() const { return m_dir.Path() + L"\\downloads\\"; }
    void RunWorker() {
        m_main->Tick(ZU_TIMER_UPDATE_WORKER);
        ASSERT_TRUE(m_main->WaitForUpdateWorker(30000));
    }

    ScratchDir m_dir;
    _AppInfo m_info;
    DialogTemplate m_template{L"Main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 200, 120};
    std::unique_ptr<UpdateMain> m_main;
};

// The same with an empty registry of the test's own.
class UpdateSandbox : public UpdateFixture {
protected:
    RegistrySandbox m_registry;
};

}  // namespace

TEST(UpdateSchedule, DueAfterTheIntervalOrWithoutAValidLastCheck) {
    const CTime now = GlobalHelper::StrToCTime(LocalDate(0)) + CTimeSpan(0, 12, 0, 0);
    ASSERT_NE(0, now.GetTime());
    struct Case {
        int autoCheck, interval;
        CString last;
        BOOL due;
    } cases[] = {
        {0, 0, L"", FALSE},          {0, 1, LocalDate(-40), FALSE},
        {1, 1, LocalDate(-6), FALSE}, {1, 1, LocalDate(-7), TRUE},
        {1, 2, LocalDate(-29), FALSE}, {1, 2, LocalDate(-30), TRUE},
        {1, 0, LocalDate(0), FALSE},  {1, 0, LocalDate(-1), TRUE},
        {1, 9, LocalDate(0), FALSE},  {1, 9, LocalDate(-1), TRUE},
        {1, 0, L"2010-13-01", TRUE},  {1, 0, L"10-01-2010", TRUE},
        {1, 0, L"", TRUE},            {5, 1, LocalDate(-8), TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.due, ZuMainDialog::IsUpdateCheckDue(c.autoCheck, c.interval, c.last, now))
            << c.autoCheck << " " << c.interval << " " << CStringA(c.last).GetString();
    // A last check in the future is never due (while it is still this year, which
    // the date's reading requires).
    CString tomorrow = LocalDate(1);
    if (tomorrow.Left(4) == LocalDate(0).Left(4)) {
        EXPECT_FALSE(ZuMainDialog::IsUpdateCheckDue(1, 0, tomorrow, now));
    }
}

TEST_F(UpdateSandbox, StartArmsTheOneMinuteTimerOnlyWhenACheckIsDue) {
    Start();
    EXPECT_TRUE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_WORKER)) << "never checked before";
    EXPECT_FALSE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_WORKER));
    g_pref.PutString(L"last_update_time", LocalDate(-3));
    g_pref.PutInt(L"update_set_auto_time", 1);
    Start();
    EXPECT_FALSE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_WORKER)) << "checked three days ago, weekly";
    g_pref.PutInt(L"update_set_auto_time", 0);
    Start();
    EXPECT_TRUE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_WORKER)) << "checked three days ago, daily";
    g_pref.PutInt(L"update_set_auto", 0);
    Start();
    EXPECT_FALSE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_WORKER)) << "automatic checks off";
}

TEST_F(UpdateSandbox, WorkerAsksTheServiceAndPostsTheUpdateCommandForANewerVersion) {
    Start();
    RunWorker();
    EXPECT_FALSE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_WORKER)) << "the minute's timer runs once";
    EXPECT_TRUE(m_main->TakeUpdateCommand());
    EXPECT_EQ(LocalDate(0), g_pref.GetString(L"last_update_time", NULL, L""));
    EXPECT_TRUE(g_shell.empty()) << "the window starts the updater when it handles the command";

    // The newest version is the current one: the day is stored, nothing else happens.
    g_pref.PutString(L"last_update_time", L"2001-01-01");
    SetAddress(HttpTestUrl(L"/update/1.0.0"));
    RunWorker();
    EXPECT_FALSE(m_main->TakeUpdateCommand());
    EXPECT_EQ(LocalDate(0), g_pref.GetString(L"last_update_time", NULL, L""));

    // No answer: the version the updater downloaded before decides, the day stays.
    g_pref.PutString(L"last_update_time", L"2001-01-01");
    SetAddress(HttpTestUrl(L"/status/503"));
    g_pref.PutString(L"File", L"1.2", L"Vup");
    RunWorker();
    EXPECT_TRUE(m_main->TakeUpdateCommand());
    EXPECT_EQ(CString(L"2001-01-01"), g_pref.GetString(L"last_update_time", NULL, L""));
}

TEST_F(UpdateSandbox, ClosingWindowWaitsForTheWorkerWhichPostsNothingToAGoneWindow) {
    Start();
    SetAddress(HttpTestUrl(L"/slow"));  // about a second, then no version in the answer
    g_pref.PutString(L"File", L"3.0", L"Vup");
    m_main->Tick(ZU_TIMER_UPDATE_WORKER);
    ASSERT_NE(nullptr, m_main->m_pUpdateThread);
    HANDLE worker = NULL;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), m_main->m_pUpdateThread->m_hThread, GetCurrentProcess(), &worker,
                                SYNCHRONIZE, FALSE, 0));
    const HWND window = m_main->GetSafeHwnd();
    m_main->DestroyWindow();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker, 0)) << "the window waited for the worker";
    EXPECT_EQ(nullptr, m_main->m_pUpdateThread);
    CloseHandle(worker);
    // Whatever the worker posted meets no C++ object.
    m_main.reset();
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

    // The worker's own check of the handle it was given: a newer version, but no window.
    EXPECT_EQ(0u, ZuMainDialog::AutoUpdateThread((void*)window));
    EXPECT_FALSE(PeekMessageW(&msg, NULL, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(UpdateSandbox, UpdateCommandStartsTheUpdaterThroughTheShellAndPolls) {
    TempFolderScope temp(m_dir.Path() + L"\\");
    Start();
    g_pref.PutDWord(L"updateResult", 5000, L"Vup");  // left by an earlier run
    m_main->SendMessage(WM_COMMAND, ID_ZU_CHECK_UPDATE, 0);
    m_main->Tick(ZU_TIMER_UPDATE_RESULT);
    EXPECT_TRUE(m_main->results.empty()) << "an earlier run's result is not this run's";
    ASSERT_EQ(1u, g_shell.size());
    const ShellCall& call = g_shell[0];
    EXPECT_EQ(m_main->GetSafeHwnd(), call.owner);
    EXPECT_FALSE(call.verbGiven);
    EXPECT_FALSE(call.folderGiven);
    EXPECT_EQ(SW_SHOWNORMAL, call.show);
    EXPECT_EQ(std::wstring((g_pref.GetAppDir() + L"\\update\\Test Product update.exe").GetString()), call.program);
    EXPECT_EQ(std::wstring(ZuUpdateCheck::BuildUpdaterCommandLine(Downloads()).GetString()), call.arguments);
    EXPECT_TRUE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_RESULT));
    EXPECT_FALSE(FileExists(m_dir.File(L"Orvale71U.dll.1.log"))) << "a start logs nothing";

    // The shell refuses: one log event with its result, and the polling starts anyway.
    g_shellResult = 2;
    m_main->SendMessage(WM_COMMAND, ID_ZU_CHECK_UPDATE, 0);
    EXPECT_TRUE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_RESULT));
    std::string log = ReadFileBytes(m_dir.File(L"Orvale71U.dll.1.log"));
    EXPECT_NE(std::string::npos, log.find("ZuMainDialog.cpp(")) << log;
    EXPECT_NE(std::string::npos, log.find("\r\n2\r\n")) << log;

    // A product name that would leave the update folder starts nothing.
    m_info[AI_PRODUCT_NAME] = L"..\\..\\evil";
    g_pref.SetAppInfo(&m_info);
    g_shell.clear();
    m_main->SendMessage(WM_COMMAND, ID_ZU_CHECK_UPDATE, 0);
    EXPECT_TRUE(g_shell.empty());
    EXPECT_TRUE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_RESULT));
    EXPECT_NE(std::string::npos, ReadFileBytes(m_dir.File(L"Orvale71U.dll.1.log")).find("not started"));
}

TEST_F(UpdateSandbox, PollingHandsResultsOnAndStopsAtTheEndOrAFailure) {
    Start();
    // No result yet: the value is created as "none" and nothing is handed on.
    m_main->Tick(ZU_TIMER_UPDATE_RESULT);
    EXPECT_TRUE(m_main->results.empty());
    EXPECT_EQ(0xFFFFFFFFu, g_pref.GetDWord(L"updateResult", L"Vup", 7));

    struct Case {
        DWORD code;
        bool stops;
    } cases[] = {{0, false},    {1, false},    {2, true},     {3, false},     {549, false},  {550, true},
                 {600, true},   {601, false},  {4999, false}, {5000, true},   {5050, true},  {5051, false}};
    for (const Case& c : cases) {
        g_pref.PutDWord(L"updateResult", c.code, L"Vup");
        g_pref.PutDWord(L"ErrorCodeForOrvale7", c.code + 1000, L"Vup");
        m_main->m_dwUpdateError = 0;
        m_main->results.clear();
        m_main->SetTimer(ZU_TIMER_UPDATE_RESULT, 100, NULL);
        m_main->Tick(ZU_TIMER_UPDATE_RESULT);
        EXPECT_EQ(std::vector<DWORD>{c.code}, m_main->results);
        EXPECT_EQ(!c.stops, (bool)m_main->TimerWasRunning(ZU_TIMER_UPDATE_RESULT)) << c.code;
        EXPECT_EQ(c.stops && c.code != 2 ? c.code + 1000 : 0, m_main->m_dwUpdateError) << c.code;
    }
}

namespace {

// A key of the real user registry, since the updater is a process of its own;
// removed at the end.
class UpdaterRun : public UpdateFixture {
protected:
    CString PrefKey() override {
        CString key;
        key.Format(L"Software\\Orvale Tests\\Main Updater %lu", GetCurrentProcessId());
        return key;
    }
    void TearDown() override {
        UpdateFixture::TearDown();
        RegDeleteTreeW(HKEY_CURRENT_USER, PrefKey());
        if (g_started) CloseHandle(g_started);
        g_started = NULL;
    }
};

}  // namespace

TEST_F(UpdaterRun, WorkerUpdaterAndPollingDownloadTheNewerVersion) {
    // The updater stand-in installed where the window looks for it.
    const CString update = m_dir.File(L"update\\Test Product update.exe");
    ASSERT_TRUE(CopyFileW(TestBinFolder() + L"OrvaleUpdater.exe", update, FALSE));
    ASSERT_TRUE(CopyFileW(TestBinFolder() + L"VUPDLL.dll", m_dir.File(L"update\\VUPDLL.dll"), FALSE));
    ZuMainDialog::s_pfnShellExecute = RealShellExecute;
    Start();
    RunWorker();
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, m_main->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    DispatchMessageW(&msg);  // the window starts the updater
    ASSERT_NE(nullptr, g_started);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_started, 30000));
    DWORD exitCode = 99;
    GetExitCodeProcess(g_started, &exitCode);
    EXPECT_EQ(0u, exitCode);

    m_main->Tick(ZU_TIMER_UPDATE_RESULT);
    EXPECT_EQ(std::vector<DWORD>{2}, m_main->results);
    EXPECT_FALSE(m_main->TimerWasRunning(ZU_TIMER_UPDATE_RESULT)) << "done: the polling stopped";
    std::string bytes = ReadFileBytes(Downloads() + L"update-2.0.0.bin");
    EXPECT_EQ(4096u, bytes.size());
    EXPECT_TRUE(IsHttpTestPattern(bytes));
    EXPECT_EQ(CString(L"2.0.0"), g_pref.GetString(L"File", L"Vup", L""));
}
