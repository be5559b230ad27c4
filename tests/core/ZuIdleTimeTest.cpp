// ZuIdleTime through the idle-time library's stand-in (ZuIdleUI.dll beside the
// library), real input included, and without the library.
#include <Orvale.h>
#include <gtest/gtest.h>

TEST(ZuIdleTime, SetIdleTimeIsReadBack) {
    ZuIdleTime idle;
    for (DWORD seconds : {60u, 0u, 3600u}) {
        idle.SetIdleTime(seconds);
        EXPECT_EQ(seconds, idle.GetIdleTime());
    }
}

TEST(ZuIdleTime, SpanAcrossTheTickCountWrapIsRight) {
    ZuIdleTime idle;
    // Further back than the machine is up: the last input lies before the tick
    // count's last wrap-around.
    DWORD seconds = GetTickCount() / 1000 + 100;
    idle.SetIdleTime(seconds);
    EXPECT_EQ(seconds, idle.GetIdleTime());
}

TEST(ZuIdleTime, RealInputStartsTheIdleTimeAgain) {
    ZuIdleTime idle;
    idle.SetIdleTime(120);
    ASSERT_EQ(120u, idle.GetIdleTime());
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = 3;
    input.mi.dy = 2;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(1u, SendInput(1, &input, sizeof input));
    // The input reaches the system's input queue through a message round.
    MSG msg;
    PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE);
    EXPECT_LT(idle.GetIdleTime(), 5u);
}

TEST(ZuIdleTime, LibraryIsInitialisedAndEndedOncePerObject) {
    DWORD users = 99, tick = 0;
    {
        ZuIdleTime first;
        first.GetExtraInfo(users, tick);
        EXPECT_EQ(1u, users);
        {
            ZuIdleTime second;
            second.GetExtraInfo(users, tick);
            EXPECT_EQ(2u, users);
        }
        first.GetExtraInfo(users, tick);
        EXPECT_EQ(1u, users);
        LASTINPUTINFO info = {sizeof info, 0};
        ASSERT_TRUE(GetLastInputInfo(&info));
        EXPECT_EQ(info.dwTime, tick);
    }
    // The library stays loaded only while an object uses it.
    EXPECT_EQ(nullptr, GetModuleHandleW(L"ZuIdleUI.dll"));
}

TEST(ZuIdleTime, WithoutTheLibraryTheIdleTimeIsZero) {
    const wchar_t* saved = ZuIdleTime::s_pszLibrary;
    ZuIdleTime::s_pszLibrary = L"NoSuchIdleLibrary.dll";
    {
        ZuIdleTime idle;
        idle.SetIdleTime(60);
        EXPECT_EQ(0u, idle.GetIdleTime());
        DWORD first = 7, second = 7;
        idle.GetExtraInfo(first, second);
        EXPECT_EQ(0u, first);
        EXPECT_EQ(0u, second);
    }
    ZuIdleTime::s_pszLibrary = saved;
}
