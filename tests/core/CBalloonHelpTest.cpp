// Balloon help: placement and shape against the anchor and the work area, measuring,
// the close rules as the shared thread hooks see them, delayed closing, time-out,
// capture, close button, URL clicks, fades and self-deleting balloons.
#include <CBalloonHelp.h>
#include <gtest/gtest.h>
#include "ControlHost.h"
#include "TestSupport.h"
#include <string>

namespace {

typedef CBalloonHelp B;

// The protected parts a test looks at.
class TestBalloon : public CBalloonHelp {
public:
    using CBalloonHelp::CalcClientSize;
    using CBalloonHelp::CalcContentSize;
    using CBalloonHelp::CalcHeaderSize;
    using CBalloonHelp::m_hMouseHook;
    using CBalloonHelp::m_pfnAnimateWindow;
    using CBalloonHelp::m_rgnComplete;
    using CBalloonHelp::m_unOptions;
    // The rectangle the balloon is fitted into, for tests that call ComputeLayout themselves and
    // compare the result with the real window.
    CRect Work() {
        CRect work;
        GetAnchorScreenBounds(work);
        return work;
    }
    CPoint Anchor() { return GetAnchorPoint(); }
};

CString LongText() {
    CString text;
    // 2000 characters with a space after each word, so the text has to wrap and has places to do
    // so.
    for (int i = 0; i < 400; ++i) text += L"word ";
    return text;
}

// Turns a tail point into an empty rectangle, because EXPECT_EQ needs an operator== and a
// printable type. Index 0 and 2 are the ends of the tail's base, 1 is its tip.
CRect Box(const BalloonLayout& layout, int i) { return CRect(layout.tail[i], CSize(0, 0)); }

TEST(BalloonLayoutTest, TailSidesAndShiftsFollowTheQuadrantAndTheWorkArea) {
    const CRect work(0, 0, 1000, 800);
    const CSize client(100, 40);  // W 116, H 76, s 24
    struct Case {
        // The anchor and the window are in screen coordinates, the three tail points are relative
        // to the window. In the first case the tip is at 24, 1, so the window starts at 200 - 24 =
        // 176 and 200 - 1 = 199, and its size of 116 x 76 takes it to 292 and 275. For the anchor
        // at 990 the window would end at 1014. It moves left by 14, and the tip goes from 92 to
        // 106 to stay on the anchor.
        CPoint anchor;
        int quadrant;
        POINT base1, tip, base2;
        CRect window;
    } cases[] = {
        {{200, 200}, B::BQ_TOPLEFT, {44, 21}, {24, 1}, {24, 21}, {176, 199, 292, 275}},
        {{600, 200}, B::BQ_TOPRIGHT, {72, 21}, {92, 1}, {92, 21}, {508, 199, 624, 275}},
        {{300, 600}, B::BQ_BOTTOMLEFT, {44, 54}, {24, 74}, {24, 54}, {276, 526, 392, 602}},
        {{900, 600}, B::BQ_BOTTOMRIGHT, {72, 54}, {92, 74}, {92, 54}, {808, 526, 924, 602}},
        // Pushed left by the right edge: the base stays, the tip follows the anchor.
        {{990, 100}, B::BQ_TOPRIGHT, {72, 21}, {106, 1}, {92, 21}, {884, 99, 1000, 175}},
        // Pushed right by the left edge.
        {{5, 100}, B::BQ_TOPLEFT, {44, 21}, {5, 1}, {24, 21}, {0, 99, 116, 175}},
        // An anchor above the work area: the tail's band may stay outside it.
        {{200, -30}, B::BQ_TOPLEFT, {44, 21}, {24, 1}, {24, 21}, {176, -20, 292, 56}},
    };
    for (const Case& c : cases) {
        BalloonLayout layout = B::ComputeLayout(client, c.anchor, work);
        EXPECT_EQ(c.quadrant, layout.quadrant) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(CRect(c.base1, CSize(0, 0)), Box(layout, 0)) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(CRect(c.tip, CSize(0, 0)), Box(layout, 1)) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(CRect(c.base2, CSize(0, 0)), Box(layout, 2)) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(c.window, layout.window) << c.anchor.x << "," << c.anchor.y;
        // This relies on the order of the quadrant constants: both top ones must be no greater
        // than BQ_TOPLEFT, both bottom ones greater. The tail takes a band of 20 pixels, so the
        // body is 56 of the 76 pixels high and lies on the side away from the tail.
        bool top = c.quadrant <= B::BQ_TOPLEFT;
        EXPECT_EQ(top ? CRect(0, 20, 116, 76) : CRect(0, 0, 116, 56), layout.body);
    }
    // An empty client width gives a window 16 wide. The usual tail positions 24 and 44 would lie
    // outside it, so all three points end up at 16 - 8 = 8.
    BalloonLayout narrow = B::ComputeLayout(CSize(0, 10), CPoint(100, 100), work);
    for (const POINT& p : narrow.tail) EXPECT_EQ(8, p.x) << "every x clamped to W - 8";
}

class BalloonFixture : public ::testing::Test {
protected:
    // The URL list and the cursor are static, because the replaced functions are plain function
    // pointers without an object. They outlive a test and have to be reset here.
    void SetUp() override {
        ASSERT_TRUE(m_host.Open(300, 200));
        s_urls.clear();
        B::s_pfnShellExecute = RecordUrl;
        B::s_pfnGetCursorPos = FakeCursor;
        s_cursor = CPoint(-1000, -1000);
    }
    // Runs after a failed ASSERT too, so the real functions come back, and a capture left by a
    // balloon does not reach the next test.
    void TearDown() override {
        B::s_pfnShellExecute = ::ShellExecuteW;
        B::s_pfnGetCursorPos = ::GetCursorPos;
        ::ReleaseCapture();
    }
    // A balloon over the host's client point (60, 40), without fades.
    bool Open(TestBalloon& balloon, unsigned int options, const wchar_t* title = L"Title",
              const wchar_t* content = L"Some help text", unsigned int timeout = 0) {
        // Without fades the balloon is shown and hidden with no animation. The empty CString
        // stands for no address, and a timeout of 0 for no time-out.
        return balloon.Create(title, content, CPoint(60, 40), options | B::unDISABLE_FADE, &m_host, CString(),
                              timeout) != FALSE;
    }
    static HINSTANCE WINAPI RecordUrl(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
        s_urls.push_back(file ? file : L"");
        // ShellExecute reports success with a value above 32.
        return (HINSTANCE)33;
    }
    static bool Alive(CBalloonHelp& balloon) { return balloon.GetSafeHwnd() && ::IsWindow(balloon.GetSafeHwnd()); }
    // The cursor is shared by every test on the display: the balloon reads this one.
    static BOOL WINAPI FakeCursor(LPPOINT point) {
        *point = s_cursor;
        return TRUE;
    }
    static std::vector<std::wstring> s_urls;
    static CPoint s_cursor;
    ControlHost m_host;
};
std::vector<std::wstring> BalloonFixture::s_urls;
CPoint BalloonFixture::s_cursor;

TEST_F(BalloonFixture, WindowStandsWhereTheLayoutSaysWithTheTailOnTheAnchor) {
    TestBalloon balloon;
    ASSERT_TRUE(Open(balloon, 0));
    CPoint anchor = balloon.Anchor();
    CPoint client(60, 40);
    m_host.ClientToScreen(&client);
    EXPECT_EQ(client, anchor) << "the anchor is in the parent's client coordinates";
    // The expected layout is computed from the balloon's own size, anchor and work area, so this
    // test checks that the window follows ComputeLayout. The numbers themselves are checked in
    // BalloonLayoutTest.
    BalloonLayout layout = B::ComputeLayout(balloon.CalcClientSize(), anchor, balloon.Work());
    CRect window;
    balloon.GetWindowRect(&window);
    EXPECT_EQ(layout.window, window);
    EXPECT_EQ(anchor, window.TopLeft() + CSize(layout.tail[1].x, layout.tail[1].y)) << "the tip on the anchor";
    CRgn shape;
    // GetWindowRgn copies into a region that already exists, so an empty one has to be created
    // first.
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, balloon.GetWindowRgn(shape));
    // One pixel below the tip is inside the tail only when the tail points up, so the host window
    // has to stand in the upper part of the work area.
    EXPECT_TRUE(shape.PtInRegion(layout.tail[1].x, layout.tail[1].y + 1)) << "the tail belongs to the shape";
    EXPECT_FALSE(shape.PtInRegion(0, layout.body.top)) << "rounded corners";
    CRect shapeBox, completeBox;
    shape.GetRgnBox(&shapeBox);
    balloon.m_rgnComplete.GetRgnBox(&completeBox);
    EXPECT_EQ(completeBox, shapeBox);
    // From the tail's tip down to the body's bottom edge (regions leave out their
    // last row and column).
    EXPECT_LE(shapeBox.top, 2);
    EXPECT_GE(shapeBox.bottom, window.Height() - 1);
    EXPECT_GE(shapeBox.Width(), window.Width() - 1);
    CRect clientRect;
    balloon.GetClientRect(&clientRect);
    EXPECT_EQ(balloon.CalcClientSize(), clientRect.Size());
}

TEST_F(BalloonFixture, HeaderAndContentMeasure) {
    TestBalloon bare;
    ASSERT_TRUE(Open(bare, 0, L"", L"Content"));
    CWindowDC dc(&bare);
    EXPECT_EQ(CSize(0, 0), bare.CalcHeaderSize(&dc));
    CSize content = bare.CalcContentSize(&dc);
    EXPECT_GT(content.cx, 0);
    // The 8 extra pixels of height are there even without a header. The titled balloon below shows
    // the same for a header without content.
    EXPECT_EQ(CSize(content.cx, content.cy + 8), bare.CalcClientSize());

    TestBalloon titled;
    ASSERT_TRUE(Open(titled, B::unSHOW_CLOSE_BUTTON, L"A title", L""));
    CWindowDC dc2(&titled);
    CSize header = titled.CalcHeaderSize(&dc2);
    EXPECT_EQ(CSize(0, 0), titled.CalcContentSize(&dc2));
    EXPECT_GT(header.cx, GetSystemMetrics(SM_CXSIZE) + 8) << "button, gap and title";
    EXPECT_EQ(CSize(header.cx, header.cy + 8), titled.CalcClientSize());

    TestBalloon wrapped;
    ASSERT_TRUE(Open(wrapped, 0, L"", LongText()));
    CWindowDC dc3(&wrapped);
    int w = wrapped.Work().Width();
    CSize wrappedSize = wrapped.CalcContentSize(&dc3);
    // Content may take half the width of the work area, rounded up: for a width of 1001 the limit
    // is 1001 - 500 = 501.
    EXPECT_LE(wrappedSize.cx, w - w / 2);
    EXPECT_GT(wrappedSize.cy, 3 * content.cy) << "several lines";
}

// A derived balloon replaces the drawing operations; measuring goes through them too.
class FixedBalloon : public CBalloonHelp {
public:
    using CBalloonHelp::CalcClientSize;
    using CBalloonHelp::CalcWindowSize;
    // Counts real drawing only. DrawContent is also called with bDraw false just to measure, and
    // then nTop is not checked.
    int contentDraws = 0;

protected:
    CSize DrawHeader(CDC*, bool) override { return CSize(50, 16); }
    CSize DrawContent(CDC*, int nTop, bool bDraw) override {
        if (bDraw) {
            EXPECT_EQ(16 + 8, nTop);
            ++contentDraws;
        }
        return CSize(120, 30);
    }
};

TEST_F(BalloonFixture, DerivedBalloonsMeasureAndDrawThroughTheirOwnOperations) {
    FixedBalloon balloon;
    ASSERT_TRUE(balloon.Create(L"T", L"C", CPoint(60, 40), B::unDISABLE_FADE, &m_host));
    // The wider part sets the width, 120 against 50, and the heights add up with the gap of 8 to
    // 54. The window adds 16 to the width and 36 to the height, the same margins and tail band as
    // in the layout test, which gives 136 x 90.
    EXPECT_EQ(CSize(120, 16 + 30 + 8), balloon.CalcClientSize());
    EXPECT_EQ(CSize(136, 90), balloon.CalcWindowSize());
    balloon.UpdateWindow();
    Surface s(200, 200);
    // UpdateWindow paints only if something is invalid, so the content is also printed into a
    // memory surface. The number of draws can therefore vary, and the test asks for at least one.
    balloon.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT);
    EXPECT_GE(balloon.contentDraws, 1);
}

TEST_F(BalloonFixture, FrameAndBodyAreDrawnInTheBalloonColours) {
    TestBalloon balloon;
    ASSERT_TRUE(Open(balloon, 0));
    balloon.SetBackgroundColor(RGB(255, 255, 200));
    balloon.SetForegroundColor(RGB(0, 0, 128));
    CRect window;
    balloon.GetWindowRect(&window);
    Surface s(window.Width(), window.Height());
    // WM_PRINT with the non-client part draws from the window's corner, so the window-relative
    // layout coordinates are also the surface's.
    balloon.SendMessage(WM_PRINT, (WPARAM)s.DC()->m_hDC, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    BalloonLayout layout = B::ComputeLayout(balloon.CalcClientSize(), balloon.Anchor(), balloon.Work());
    int x = layout.body.CenterPoint().x, bottom = layout.body.bottom;
    bool border = false;
    // Looks at the last three rows of the body, so the test does not depend on the exact row in
    // which the border is drawn.
    for (int y = bottom - 3; y < bottom; ++y) border = border || s.At(x, y) == RGB(0, 0, 128);
    EXPECT_TRUE(border) << "the border along the bottom";
    EXPECT_EQ(RGB(255, 255, 200), s.At(3, layout.body.CenterPoint().y)) << "the frame's fill";
    EXPECT_GT(s.Count(RGB(0, 0, 128)), 2 * window.Width()) << "border and text";
}

TEST_F(BalloonFixture, MouseAndKeyEventsCloseAsTheOptionsSay) {
    struct Case {
        unsigned int options;
        UINT message;
        bool keyboard, closes;
    } cases[] = {
        {B::unCLOSE_ON_LBUTTON_DOWN, WM_LBUTTONDOWN, false, true},
        {B::unCLOSE_ON_LBUTTON_DOWN, WM_NCLBUTTONDOWN, false, true},
        {B::unCLOSE_ON_RBUTTON_UP, WM_NCRBUTTONUP, false, true},
        {B::unCLOSE_ON_MBUTTON_DOWN, WM_MBUTTONDOWN, false, true},
        {B::unCLOSE_ON_LBUTTON_DOWN, WM_MBUTTONDOWN, false, false},
        {B::unCLOSE_ON_ANYTHING, WM_LBUTTONDBLCLK, false, false},
        {B::unCLOSE_ON_ANYTHING, WM_KEYDOWN, true, false},
        {B::unCLOSE_ON_KEYPRESS, WM_KEYDOWN, true, true},
        {B::unCLOSE_ON_KEYPRESS, WM_KEYUP, true, false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a balloon which stays open is destroyed before the next
        // case. It would otherwise still receive the hook events meant for the next balloon.
        TestBalloon balloon;
        ASSERT_TRUE(Open(balloon, c.options));
        if (c.keyboard) {
            // In a key message bit 31 marks a release and bit 30 that the key was down before. The
            // low word is the repeat count, 1 in both values.
            LPARAM data = c.message == WM_KEYUP ? (LPARAM)0xC0000001 : 1;
            B::ThreadKeyboardHook(HC_ACTION, 'A', data);
        } else {
            MOUSEHOOKSTRUCT info = {};
            // The hook procedure is called directly, so no real input is needed and other windows
            // on the display are not affected.
            B::ThreadMouseHook(HC_ACTION, c.message, (LPARAM)&info);
        }
        // Runs the queued messages, so that a close which the hook only posts has taken effect
        // before the check.
        ControlHost::Pump();
        EXPECT_EQ(!c.closes, Alive(balloon)) << "options " << c.options << " message " << c.message;
    }
}

TEST_F(BalloonFixture, MovesWithinTheToleranceKeepTheBalloon) {
    // Has to be set before the balloon opens, because later moves are measured from the position
    // at that time. With a tolerance of 3, the move to 503, 497 is 3 on each axis and is kept,
    // while 500, 504 is 4 on one axis and closes.
    s_cursor = CPoint(500, 500);
    TestBalloon balloon;
    ASSERT_TRUE(Open(balloon, B::unCLOSE_ON_MOUSE_MOVE));
    balloon.SetMouseMoveTolerance(3);
    // The point in this structure stays 0, 0 for both calls. The position that counts comes from
    // s_cursor through FakeCursor.
    MOUSEHOOKSTRUCT info = {};
    s_cursor = CPoint(503, 497);
    B::ThreadMouseHook(HC_ACTION, WM_MOUSEMOVE, (LPARAM)&info);
    ControlHost::Pump();
    EXPECT_TRUE(Alive(balloon)) << "3 pixels on both axes";
    s_cursor = CPoint(500, 504);
    B::ThreadMouseHook(HC_ACTION, WM_NCMOUSEMOVE, (LPARAM)&info);
    ControlHost::Pump();
    EXPECT_FALSE(Alive(balloon)) << "4 pixels down";
}

TEST_F(BalloonFixture, BalloonsOfAThreadShareOneHookOfEachKind) {
    TestBalloon first, second;
    ASSERT_TRUE(Open(first, B::unCLOSE_ON_LBUTTON_DOWN | B::unCLOSE_ON_KEYPRESS));
    ASSERT_TRUE(Open(second, B::unCLOSE_ON_MOUSE_MOVE));
    ASSERT_TRUE(first.m_hMouseHook);
    EXPECT_EQ(first.m_hMouseHook, second.m_hMouseHook);
    // Both balloons need the mouse hook, only the first the keyboard hook. Each count falls as a
    // balloon closes, and the hook has to stay until its count is 0.
    EXPECT_EQ(2, B::GetThreadHookUsers(WH_MOUSE));
    EXPECT_EQ(1, B::GetThreadHookUsers(WH_KEYBOARD));
    // Kept in a local variable so that the handle can still be tried after both balloons have
    // closed.
    HHOOK shared = first.m_hMouseHook;
    first.SendMessage(WM_CLOSE);
    EXPECT_EQ(1, B::GetThreadHookUsers(WH_MOUSE));
    EXPECT_EQ(0, B::GetThreadHookUsers(WH_KEYBOARD));
    second.SendMessage(WM_HIDETIPS);
    EXPECT_FALSE(Alive(second));
    EXPECT_EQ(0, B::GetThreadHookUsers(WH_MOUSE));
    // UnhookWindowsHookEx fails for a handle that is no longer installed, which shows that the
    // hook is really gone and not just uncounted.
    EXPECT_FALSE(::UnhookWindowsHookEx(shared)) << "the last balloon removed the hook";
}

TEST_F(BalloonFixture, DelayedCloseTurnsTheFirstRequestIntoTheTimeOut) {
    TestBalloon balloon;
    ASSERT_TRUE(Open(balloon, B::unDELAY_CLOSE | B::unCLOSE_ON_LBUTTON_DOWN | B::unCLOSE_ON_KEYPRESS, L"T", L"C",
                     5000));
    // KillTimer serves as a probe: it succeeds only if the timer exists. Timer 1 is the balloon's
    // time-out.
    EXPECT_FALSE(::KillTimer(balloon.m_hWnd, 1)) << "no time-out while shown";
    MOUSEHOOKSTRUCT info = {};
    B::ThreadMouseHook(HC_ACTION, WM_LBUTTONDOWN, (LPARAM)&info);
    ControlHost::Pump();
    ASSERT_TRUE(Alive(balloon));
    // The first click uses up the delay and clears the mouse options with it, so later clicks find
    // nothing to act on. The key option is separate and stays.
    EXPECT_EQ(0u, balloon.m_unOptions & (B::unDELAY_CLOSE | B::unCLOSE_ON_ANYTHING));
    EXPECT_TRUE(balloon.m_unOptions & B::unCLOSE_ON_KEYPRESS);
    // The probe also removes the timer, so the 5 second time-out cannot close the balloon during
    // the remaining steps.
    EXPECT_TRUE(::KillTimer(balloon.m_hWnd, 1)) << "the click started the time-out";
    B::ThreadMouseHook(HC_ACTION, WM_LBUTTONDOWN, (LPARAM)&info);
    ControlHost::Pump();
    EXPECT_TRUE(Alive(balloon)) << "no further click closes it";
    B::ThreadKeyboardHook(HC_ACTION, 'A', 1);
    ControlHost::Pump();
    EXPECT_FALSE(Alive(balloon)) << "the key closes it at once";
}

TEST_F(BalloonFixture, TimeOutCaptureAndCloseButton) {
    TestBalloon timed;
    ASSERT_TRUE(Open(timed, 0, L"T", L"C", 700));
    // Timer messages are sent by hand, so the test does not have to wait for the 700 milliseconds.
    timed.SendMessage(WM_TIMER, 2);
    EXPECT_TRUE(Alive(timed)) << "other timers are ignored";
    timed.SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(Alive(timed));
    TestBalloon untimed;
    ASSERT_TRUE(Open(untimed, 0));
    EXPECT_FALSE(::KillTimer(untimed.m_hWnd, 1)) << "a time-out of 0 never closes";

    ::ReleaseCapture();
    TestBalloon capturing;
    ASSERT_TRUE(Open(capturing, B::unCLOSE_ON_LBUTTON_UP));
    // A balloon that closes on a button release takes the capture as soon as it opens, so that it
    // also gets releases outside its own window.
    EXPECT_EQ(capturing.m_hWnd, ::GetCapture());
    capturing.SendMessage(WM_CLOSE);
    EXPECT_EQ(NULL, ::GetCapture()) << "hiding ends the capture";

    TestBalloon closable;
    ASSERT_TRUE(Open(closable, B::unSHOW_CLOSE_BUTTON));
    CRect client;
    closable.GetClientRect(&client);
    // Client coordinates: the close button is in the top right corner, and the other point is near
    // the bottom left, well away from it.
    LPARAM button = MAKELPARAM(client.right - 4, 4), outside = MAKELPARAM(4, client.bottom - 2);
    closable.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
    EXPECT_EQ(closable.m_hWnd, ::GetCapture());
    // The press takes the capture, so the release arrives here even when the mouse has left the
    // button. Only a press and a release that are both on the button close the balloon.
    closable.SendMessage(WM_LBUTTONUP, 0, outside);
    EXPECT_TRUE(Alive(closable)) << "released away from the button";
    closable.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
    closable.SendMessage(WM_LBUTTONUP, 0, button);
    EXPECT_FALSE(Alive(closable));
}

TEST_F(BalloonFixture, ClickOnABalloonWithAnAddressOpensIt) {
    TestBalloon balloon;
    ASSERT_TRUE(balloon.Create(L"T", L"C", CPoint(60, 40), B::unDISABLE_FADE, &m_host, L"https://example.com/help"));
    // The release alone counts as the click, and no press is sent before it. The balloon both
    // opens the address and closes.
    balloon.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(1u, s_urls.size());
    EXPECT_EQ(L"https://example.com/help", s_urls[0]);
    EXPECT_FALSE(Alive(balloon));
}

int s_fades = 0;
DWORD s_lastFade = 0;
// As the platform's fade does: it shows or hides the window, which sends WM_SHOWWINDOW.
BOOL WINAPI FakeAnimate(HWND hwnd, DWORD, DWORD flags) {
    // The message sent below reaches the balloon while its fade is still running. If it started
    // another fade for that message, this function would call itself again and the count would
    // rise above one per request.
    ++s_fades;
    s_lastFade = flags;
    ::SendMessageW(hwnd, WM_SHOWWINDOW, !(flags & AW_HIDE), 0);
    return TRUE;
}

TEST_F(BalloonFixture, FadesRunOnceAndNeverReenterThemselves) {
    TestBalloon balloon;
    ASSERT_TRUE(Open(balloon, 0));
    // The balloon is opened with fades off, and only then gets the fake function and the fades.
    // Opening it therefore does not add to the count.
    balloon.m_pfnAnimateWindow = FakeAnimate;
    balloon.m_unOptions &= ~B::unDISABLE_FADE;
    s_fades = 0;
    balloon.SendMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(1, s_fades);
    EXPECT_EQ((DWORD)AW_BLEND, s_lastFade);
    balloon.SendMessage(WM_SHOWWINDOW, FALSE, 0);
    EXPECT_EQ(2, s_fades);
    EXPECT_EQ((DWORD)(AW_HIDE | AW_BLEND), s_lastFade);
    // Only fading in is turned off here, so showing the balloon again leaves the count at 2.
    balloon.m_unOptions |= B::unDISABLE_FADEIN;
    balloon.SendMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(2, s_fades);
}

TEST_F(BalloonFixture, LaunchedBalloonsCarryAnIconAndFailWithoutAnOwner) {
    EXPECT_EQ(nullptr, B::LaunchBalloon(L"T", L"C", CPoint(10, 10), IDI_INFORMATION, 0, NULL)) << "no owner";
    CPoint anchor(60, 40);
    // LaunchBalloon is given a screen position, unlike Create in the other tests, which takes the
    // parent's client coordinates.
    m_host.ClientToScreen(&anchor);
    CBalloonHelp* balloon = B::LaunchBalloon(L"Launched", L"Deletes itself", anchor, IDI_INFORMATION,
                                             B::unCLOSE_ON_KEYPRESS | B::unDISABLE_FADE, &m_host);
    ASSERT_NE(nullptr, balloon);
    // The balloon deletes itself when it closes, so the checks after the key event use this handle
    // and not the pointer.
    HWND hwnd = balloon->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwnd));
    CRect client;
    ::GetClientRect(hwnd, &client);
    EXPECT_GE(client.Height(), GetSystemMetrics(SM_CYSMICON)) << "the icon is in the header";
    EXPECT_EQ(1, B::GetThreadHookUsers(WH_KEYBOARD));
    B::ThreadKeyboardHook(HC_ACTION, VK_ESCAPE, 1);
    ControlHost::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    // A count of 0 shows that the balloon gave up its share of the keyboard hook before it was
    // deleted.
    EXPECT_EQ(0, B::GetThreadHookUsers(WH_KEYBOARD));
}

}  // namespace
