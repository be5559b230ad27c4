// Power actions through their seams (nothing is ever powered off): the exit flags of
// each request, the results handed back, and the shutdown privilege held by the
// process for the object's lifetime.
#include <CPowerState.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The recorders below append to these lists in call order, and the tests compare them with the
// calls they expect. They are globals because the seams are plain function pointers, which carry
// no context of their own. SetUp must empty them, or one test would see the calls of another.
std::vector<UINT> g_exits;
std::vector<std::pair<BOOL, BOOL>> g_power;
std::vector<std::wstring> g_boxes;
// What RecordExit and RecordPower hand back. A test sets it to FALSE to play a system that refuses
// the request, and SetUp puts it back to TRUE.
BOOL g_answer = TRUE;

BOOL WINAPI RecordExit(UINT flags, DWORD reason) {
    g_exits.push_back(flags);
    EXPECT_EQ(0u, reason);
    return g_answer;
}
BOOL WINAPI RecordPower(BOOL suspend, BOOL force) {
    g_power.push_back({suspend, force});
    return g_answer;
}
// Returning IDOK at once keeps a real message box from appearing and blocking the run.
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT) {
    g_boxes.push_back(text);
    return IDOK;
}

// The state of the shutdown privilege in the process's token: 1 enabled, 0 not, -1 unknown.
int ShutdownPrivilegeEnabled() {
    HANDLE token = NULL;
    // TOKEN_QUERY is enough, since the token is only read and this helper must not alter the state
    // it measures.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return -1;
    LUID shutdown = {};
    // The LUID of a privilege is fixed only until the system restarts, so it is looked up by name.
    LookupPrivilegeValueW(NULL, SE_SHUTDOWN_NAME, &shutdown);
    BYTE buffer[4096];
    DWORD size = 0;
    int state = -1;
    // If the list does not fit the buffer the call fails, and state stays at -1, just as when the
    // privilege is not listed at all.
    if (GetTokenInformation(token, TokenPrivileges, buffer, sizeof buffer, &size)) {
        const TOKEN_PRIVILEGES* list = (const TOKEN_PRIVILEGES*)buffer;
        for (DWORD i = 0; i < list->PrivilegeCount; ++i) {
            const LUID& luid = list->Privileges[i].Luid;
            if (luid.LowPart == shutdown.LowPart && luid.HighPart == shutdown.HighPart)
                state = (list->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) ? 1 : 0;
        }
    }
    CloseHandle(token);
    return state;
}

class PowerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before the test body constructs its CPowerState, so even calls made by the
        // constructor reach the recorders.
        g_exits.clear(), g_power.clear(), g_boxes.clear();
        g_answer = TRUE;
        CPowerState::s_pfnExitWindowsEx = RecordExit;
        CPowerState::s_pfnSetSystemPowerState = RecordPower;
        CPowerState::s_pfnMessageBox = RecordBox;
    }
    void TearDown() override {
        // Never the real calls from a test process.
        CPowerState::s_pfnExitWindowsEx = RecordExit;
        CPowerState::s_pfnSetSystemPowerState = RecordPower;
    }
};

}  // namespace

TEST_F(PowerFixture, ExitRequestsCarryTheirFlagsAndReportTheSystemsAnswer) {
    CPowerState power;
    EXPECT_EQ(0u, power.GetExitFlags());
    // The flags combine the action with EWX_FORCE, which is 4: shutdown is 1, so forced it is 5;
    // restart is 2 and becomes 6; logging off is 0 and becomes 4.
    struct Case {
        BOOL (CPowerState::*request)(BOOL);
        BOOL force;
        UINT flags;
    } cases[] = {{&CPowerState::Shutdown, TRUE, 5}, {&CPowerState::Shutdown, FALSE, 1},
                 {&CPowerState::Restart, FALSE, 2}, {&CPowerState::Restart, TRUE, 6},
                 {&CPowerState::LogOff, TRUE, 4},   {&CPowerState::LogOff, FALSE, 0}};
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below also proves that one request makes
        // exactly one exit call.
        g_exits.clear();
        EXPECT_TRUE((power.*c.request)(c.force));
        EXPECT_EQ(std::vector<UINT>{c.flags}, g_exits);
        EXPECT_EQ(c.flags, power.GetExitFlags());
    }
    g_answer = FALSE;
    EXPECT_FALSE(power.Shutdown(FALSE));
    // The last case in the table left the flags at 0, so the 1 here can only come from the refused
    // shutdown.
    EXPECT_EQ(1u, power.GetExitFlags()) << "the refused request is still the last one";
}

TEST_F(PowerFixture, StandbyAndHibernationSuspendThroughThePowerCall) {
    CPowerState power;
    EXPECT_TRUE(power.Standby(FALSE));
    EXPECT_TRUE(power.Hibernate(TRUE));
    // Each pair is suspend, then force: standby passes TRUE as the first value and hibernation
    // FALSE, while the second is the caller's own argument.
    std::vector<std::pair<BOOL, BOOL>> expected = {{TRUE, FALSE}, {FALSE, TRUE}};
    EXPECT_EQ(expected, g_power);
    g_answer = FALSE;
    EXPECT_FALSE(power.Standby(TRUE));
    EXPECT_TRUE(g_exits.empty());
}

TEST_F(PowerFixture, ShutdownPrivilegeIsHeldForTheObjectsLifetime) {
    // Only a negative answer matters here: without a readable privilege there is nothing to
    // observe, so the test is skipped.
    const int before = ShutdownPrivilegeEnabled();
    if (before < 0) GTEST_SKIP() << "the token lists no shutdown privilege here";
    {
        // The inner block ends the object's life before the next check, which therefore sees what
        // the destructor left behind.
        CPowerState power;
        EXPECT_EQ(1, ShutdownPrivilegeEnabled());
    }
    EXPECT_EQ(0, ShutdownPrivilegeEnabled());
    EXPECT_TRUE(g_boxes.empty()) << (g_boxes.empty() ? "" : CStringA(g_boxes[0].c_str()).GetString());
}
