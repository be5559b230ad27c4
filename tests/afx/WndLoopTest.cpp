// The application's message loop: the pre-translate walk, idle command updates,
// temporary wrappers freed at idle time, and the end of the main window ending Run.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by the app and the windows, so one list shows the order in which their
// PreTranslateMessage overrides saw a WM_KEYDOWN. SetUp clears it, since it outlives each test.
std::vector<std::string> g_order;
const UINT WM_CHECK = WM_APP + 7;

class LoopApp : public CWinApp {
public:
    std::vector<LONG> idleCounts;
    std::function<void()> afterCleanup;  // runs once, after the idle round that frees the wrappers
    LoopApp() : CWinApp(L"LoopTest") {}
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) g_order.push_back("app");
        return CWinApp::PreTranslateMessage(pMsg);
    }
    BOOL OnIdle(LONG lCount) override {
        // The base goes first, so the work of this round is finished before the count is logged
        // and afterCleanup runs.
        BOOL more = CWinApp::OnIdle(lCount);
        idleCounts.push_back(lCount);
        if (lCount == 1 && afterCleanup) {
            // Swapping empties the member before the call, so a later idle period that reaches
            // count 1 again finds nothing to run.
            std::function<void()> next;
            next.swap(afterCleanup);
            next();
        }
        return more;
    }
};

class LoopWnd : public CWnd {
public:
    std::string name;
    int idleUpdates = 0;
    std::function<void(LoopWnd&)> onCheck;
    explicit LoopWnd(const char* n) : name(n) {}
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) g_order.push_back(name);
        return CWnd::PreTranslateMessage(pMsg);
    }
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
        ++idleUpdates;
        return 0;
    }
    afx_msg LRESULT OnCheck(WPARAM, LPARAM) {
        if (onCheck) onCheck(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LoopWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(WM_CHECK, OnCheck)
END_MESSAGE_MAP()

struct WndLoop : public ::testing::Test {
    LoopApp app;
    LoopWnd main{"main"};
    UINT_PTR watchdog = 0;
    // Run returns the quit code, so 99 makes the tests' check for 0 fail when the time runs out.
    static void CALLBACK EndTheLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }
    // A timer without a window is known only by the id SetTimer returned. Left running, it could
    // post its 99 into a later test's loop.
    void TearDown() override { KillTimer(NULL, watchdog); }
    void SetUp() override {
        g_order.clear();
        ASSERT_TRUE(main.CreateEx(0, NULL, L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, NULL, NULL));
        main.ShowWindow(SW_SHOWNOACTIVATE);
        app.m_pMainWnd = &main;
        // A safety net: a loop that never ends fails the test instead of hanging it.
        watchdog = SetTimer(NULL, 0, 10000, EndTheLoop);
    }
};

TEST_F(WndLoop, DestroyingTheMainWindowEndsRun) {
    main.onCheck = [](LoopWnd& w) { w.DestroyWindow(); };
    // Posted rather than sent, so the window is destroyed from inside Run and not before it
    // starts.
    main.PostMessage(WM_CHECK);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(main.m_hWnd, (HWND)NULL);
}

TEST_F(WndLoop, IdleUpdatesTheMainWindowThenFreesTemporaryWrappers) {
    HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, NULL, NULL, NULL, NULL);
    // The window has no CWnd of its own, so FromHandle makes a temporary wrapper. The flag value
    // marks that wrapper, and a later lookup that reads 0 proves it was replaced.
    CWnd::FromHandle(foreign)->m_nFlags = 0x5A5A0000;
    bool markGone = false;
    // Posting from idle round 1 puts the check after the cleanup. Posted before Run, it would be
    // handled ahead of the first idle round and still find the mark.
    app.afterCleanup = [&] { main.PostMessage(WM_CHECK); };
    main.onCheck = [&](LoopWnd& w) {
        markGone = CWnd::FromHandle(foreign)->m_nFlags == 0;
        w.DestroyWindow();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(markGone);
    EXPECT_GE(main.idleUpdates, 1);
    ASSERT_GE(app.idleCounts.size(), 2u);
    EXPECT_EQ(app.idleCounts[0], 0);
    EXPECT_EQ(app.idleCounts[1], 1);
    DestroyWindow(foreign);
}

TEST_F(WndLoop, PreTranslateWalksFromTheTargetToTheMainWindow) {
    LoopWnd child("child");
    ASSERT_TRUE(child.Create(NULL, L"child", WS_VISIBLE, CRect(0, 0, 20, 20), &main, 3));
    LoopWnd other("other");  // a top-level window outside the main window's family
    ASSERT_TRUE(other.CreateEx(0, NULL, L"other", WS_POPUP, 0, 0, 20, 20, NULL, NULL));
    std::vector<std::string> childOrder, otherOrder;
    // Posted ahead of WM_CHECK, so the key's whole walk is in g_order when onCheck copies it.
    child.PostMessage(WM_KEYDOWN, 'A', 1);
    main.PostMessage(WM_CHECK);
    main.onCheck = [&](LoopWnd&) {
        childOrder = g_order;
        g_order.clear();
        other.PostMessage(WM_KEYDOWN, 'B', 1);
        main.onCheck = [&](LoopWnd& w) {
            otherOrder = g_order;
            w.DestroyWindow();
        };
        main.PostMessage(WM_CHECK);
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(childOrder, std::vector<std::string>({"app", "child", "main"}));
    // Outside the family the walk ends at its own top, then the main window looks.
    EXPECT_EQ(otherOrder, std::vector<std::string>({"app", "other", "main"}));
}

TEST(WndLoopNoMain, RunWithoutMainWindowReturnsAtOnce) {
    LoopApp app;
    // With no main window Run posts the quit itself. The fixture is not used here, so no watchdog
    // would end a waiting loop.
    EXPECT_EQ(app.Run(), 0);
}

}  // namespace
