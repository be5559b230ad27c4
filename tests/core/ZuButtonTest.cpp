// Skinned push buttons: frame geometry from the skin bitmap, which frame and caption
// colour each state paints, bitmap ownership, the mouse cycle with its tooltip, sink
// and auto-repeat, and the GDI objects a button leaves behind.
#include <ZuButton.h>
#include <gtest/gtest.h>
#include "AppFolder.h"
#include "ControlParent.h"
#include "TestSupport.h"
#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// Drives real button windows and then reads back pixels, notifications, timer calls and GDI
// handles. The fixture creates a parent window and writes a skin file, and a test subclasses a
// system button onto a ZuButton through Attach before giving it a bitmap. From there Paint hands a
// draw request straight to DrawItem, or Send delivers mouse messages. The timer functions are
// static pointers on ZuButton, shared by all buttons, so SetUp swaps in recorders and TearDown
// puts the system functions back. Sent notifications collect in the parent's commands, while
// posted ones wait in the queue until PostedCommands takes them out.
const COLORREF kMarker = RGB(0xAB, 0xCD, 0xEF);
const COLORREF kMagenta = RGB(255, 0, 255);
const int kCtrlId = 1234;

// Every source pixel of the 60 x 90 skin has its own colour: red 4x, green 2y, blue 0x40.
COLORREF SkinPixel(int x, int y) {
    // With x up to 59 and y up to 89 the products stay at 236 and 178, so no channel wraps. A
    // colour read back therefore names its source pixel: RGB(0, 44, 64) can only be (0, 22), the
    // corner of the second frame. A skin 65 pixels wide would break this, as 64 * 4 wraps to 0.
    return RGB(x * 4, y * 2, 0x40);
}

// Records what it is sent.
class SinkWnd : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> buttonUps;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Overriding WindowProc catches sent messages without a message loop, so a test can check
        // the vector as soon as its own send returns.
        if (message == WM_LBUTTONUP) buttonUps.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct TimerCall {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
};
// These are globals because the recorders are plain function pointers with nowhere to carry a
// context. SetUp empties both, so counts start at zero in each test.
std::vector<TimerCall> g_setTimers;
std::vector<TimerCall> g_killedTimers;

// Starts no real timer, so no WM_TIMER arrives by itself and the tests send the ticks by hand. The
// id is handed back because a zero result would mean failure to the caller.
UINT_PTR WINAPI RecordSetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC) {
    g_setTimers.push_back({hwnd, id, elapse});
    return id;
}
BOOL WINAPI RecordKillTimer(HWND hwnd, UINT_PTR id) {
    // A kill has no interval, so elapse is filled with 0 to reuse the same record type.
    g_killedTimers.push_back({hwnd, id, 0});
    return TRUE;
}

// Owns the parent window and the skin file for one test. Buttons are locals of the test body, so
// they are destroyed before the parent they sit on.
class ButtonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body but still run TearDown.
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"buttons", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
        m_skin = m_dir.File(L"skin\\button.bmp");
        ASSERT_TRUE(WriteFileBytes(m_skin, Bmp24File(60, 90, SkinPixel)));
        g_setTimers.clear();
        g_killedTimers.clear();
        ZuButton::s_pfnSetTimer = RecordSetTimer;
        ZuButton::s_pfnKillTimer = RecordKillTimer;
    }
    void TearDown() override {
        // The pointers are static and outlive the fixture, so without this later tests in the same
        // process would keep calling the recorders.
        ZuButton::s_pfnSetTimer = ::SetTimer;
        ZuButton::s_pfnKillTimer = ::KillTimer;
    }
    // A template-like button control subclassed onto the object, as dialogs do.
    void Attach(ZuButton& button, DWORD type = BS_PUSHBUTTON, const wchar_t* caption = L"W", int id = kCtrlId) {
        // The window exists before the object meets it, so WM_CREATE has already gone by and the
        // button must set itself up while being subclassed. At 80 x 30 the window is larger than
        // the 60 x 22 frame, which lets a resize show.
        HWND hwnd = CreateWindowExW(0, L"Button", caption, WS_CHILD | WS_VISIBLE | type, 10, 10, 80, 30,
                                    m_parent.m_hWnd, (HMENU)(INT_PTR)id, NULL, NULL);
        ASSERT_TRUE(hwnd);
        // A failing ASSERT leaves Attach only; the calling test records the failure and carries
        // on.
        ASSERT_TRUE(button.SubclassWindow(hwnd));
    }
    void Paint(ZuButton& button, Surface& surface, CRect item = CRect(0, 0, 60, 22)) {
        // The item state and action stay zero. The pushed or disabled look must therefore come
        // from the button itself, not from the draw request.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = kCtrlId;
        dis.hwndItem = button.m_hWnd;
        dis.hDC = surface.DC()->m_hDC;
        dis.rcItem = item;
        button.DrawItem(&dis);
    }
    // Sending is synchronous, so the button has handled the message when this returns. The point
    // is in client coordinates, and the default (5, 5) lies inside the button.
    void Send(ZuButton& button, UINT message, WPARAM wParam = 0, int x = 5, int y = 5) {
        button.SendMessage(message, wParam, MAKELPARAM(x, y));
    }
    // WM_COMMANDs posted to the parent and not yet dispatched.
    std::vector<MSG> PostedCommands() {
        // Matching messages are removed as they are read, so a second call returns just what was
        // posted since. The filter leaves other messages in the parent's queue.
        std::vector<MSG> posted;
        MSG msg;
        while (PeekMessageW(&msg, m_parent.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted.push_back(msg);
        return posted;
    }
    ScratchDir m_dir;
    CString m_skin;
    ControlParent m_parent;
};

}  // namespace

TEST_F(ButtonFixture, SkinBitmapGivesQuarterHeightFramesAndSizesTheWindow) {
    ZuButton button;
    Attach(button);
    // The frame members start at 32 x 19 before a bitmap has been loaded.
    EXPECT_EQ(CSize(32, 19), CSize(button.m_nFrameWidth, button.m_nFrameHeight));
    ASSERT_TRUE(button.SetBitmapFile(m_skin));
    EXPECT_EQ(CSize(60, 22), button.GetWindowSize()) << "90 / 4 rounds down; two rows are never shown";
    // The window is first made 10 x 10, so that SetSize without arguments has to do the resizing
    // itself. From the corner (10, 10), one 60 x 22 frame then ends at (70, 32).
    button.SetSize(10, 10);
    button.SetSize();
    CRect rect;
    button.GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates; the position passed at creation was relative to the
    // parent's client area.
    m_parent.ScreenToClient(&rect);
    EXPECT_EQ(CRect(10, 10, 70, 32), rect) << "resized to one frame, position kept";

    // A bitmap that does not load leaves none and keeps the frame size.
    EXPECT_FALSE(button.SetBitmapFile(m_dir.File(L"skin\\missing.bmp")));
    EXPECT_EQ(nullptr, button.m_pBitmap);
    EXPECT_EQ(CSize(60, 22), button.GetWindowSize());
    Surface surface(80, 30);
    Paint(button, surface);  // blits from an empty context, no crash
}

TEST_F(ButtonFixture, NeverMeasuredButtonHasNoSize) {
    ZuButton button;
    Attach(button);
    // The frame members' starting values do not count as a measured size: the button reports 0 x
    // 0, and SetSize then shrinks the 80 x 30 window to nothing.
    EXPECT_EQ(CSize(0, 0), button.GetWindowSize());
    button.SetSize();
    CRect rect;
    button.GetClientRect(&rect);
    EXPECT_EQ(CSize(0, 0), rect.Size());
}

TEST_F(ButtonFixture, ExtensionChoosesTheLoader) {
    // The bitmap loader gives device-dependent bitmaps, the picture loader DIB sections.
    AppFolder app(m_dir.Path());  // the bare name "ab" is found here
    // The same BMP bytes are written under every name, so a difference between the rows can come
    // only from the name.
    std::string bmp = Bmp24File(8, 8, SkinPixel);
    struct Case {
        const wchar_t* name;
        bool bitmapLoader;
    } cases[] = {{L"upper.BMP", true}, {L"lower.bmp", true}, {L"picture.png", false}, {L"ab", false}};
    // The rows cover upper and lower case, a picture extension on BMP content, and a two-letter
    // name that is shorter than ".bmp" itself.
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(c.name), bmp));
        ZuButton button;
        // The name starting with "a" is passed bare, without a folder; the others go in as full
        // paths.
        CString path = c.name[0] == L'a' ? CString(c.name) : m_dir.File(c.name);
        ASSERT_TRUE(button.SetBitmapFile(path)) << c.name;
        DIBSECTION ds;
        // GetObject fills a whole DIBSECTION for a DIB section but returns just the size of a
        // BITMAP for a device-dependent bitmap, so the returned size tells the two kinds apart.
        bool dib = GetObjectW(button.m_pBitmap->GetSafeHandle(), sizeof ds, &ds) == sizeof ds;
        EXPECT_EQ(c.bitmapLoader, !dib) << c.name;
        EXPECT_EQ(CSize(8, 2), button.GetWindowSize()) << c.name;
    }
}

TEST_F(ButtonFixture, OwnsOnlyWhatItLoaded) {
    // The lent bitmaps are declared outside the inner scopes, so they outlive the buttons that
    // borrow them and can be examined afterwards.
    CBitmap lent, second;
    lent.CreateBitmap(4, 8, 1, 32, NULL);
    second.CreateBitmap(4, 8, 1, 32, NULL);
    HGDIOBJ loaded;
    {
        ZuButton button;
        Attach(button);
        ASSERT_TRUE(button.SetBitmapFile(m_skin));
        // The raw handle is kept because the CBitmap behind m_pBitmap may be gone by the time of
        // the check. GetObjectType returns 0 for a handle that is no longer a GDI object.
        loaded = button.m_pBitmap->GetSafeHandle();
        button.SetBitmaps(&lent, &second);
        EXPECT_EQ(0u, GetObjectType(loaded)) << "the loaded bitmap is freed when replaced";
        EXPECT_EQ(&lent, button.m_pBitmap);
        EXPECT_EQ(CSize(60, 22), button.GetWindowSize()) << "the cached frame size stays";

        ASSERT_TRUE(button.SetBitmapFile(m_skin));
        EXPECT_NE(0u, GetObjectType(lent.GetSafeHandle())) << "a lent bitmap is never freed";
        // Loading again after a loan makes the button an owner once more, so this handle has to
        // die at the closing brace while the lent one survives.
        loaded = button.m_pBitmap->GetSafeHandle();
    }
    EXPECT_EQ(0u, GetObjectType(loaded)) << "the own bitmap goes with the button";
    EXPECT_NE(0u, GetObjectType(lent.GetSafeHandle()));
    EXPECT_NE(0u, GetObjectType(second.GetSafeHandle()));
    {
        ZuButton button;
        Attach(button);
        button.SetBitmaps(&lent, NULL);
    }
    EXPECT_NE(0u, GetObjectType(lent.GetSafeHandle())) << "destroying a borrower frees nothing";
}

TEST_F(ButtonFixture, EachStatePaintsItsFrameAndCaptionColour) {
    // The blue parts 1, 2, 250 and 4 differ from the skin's 0x40 and the marker's 0xEF, so
    // counting a caption colour cannot pick up frame or background pixels.
    const COLORREF normal = RGB(250, 0, 1), pushed = RGB(0, 250, 2), hover = RGB(3, 0, 250),
                   disabled = RGB(250, 250, 4);
    // The rows fix two separate rules. For the frame, disabled or look-disabled comes first, then
    // hover, then pushed, then normal. For the caption, only a window that is really disabled gets
    // the disabled colour; a look-disabled one keeps its hover or pushed colour on frame 3.
    struct Case {
        const char* name;
        bool enabled, lookDisabled, hover, pushed;
        int frame;
        COLORREF text;
    } cases[] = {
        {"normal", true, false, false, false, 1, normal},
        {"hover", true, false, true, false, 0, hover},
        {"pushed", true, false, false, true, 2, pushed},
        {"hover wins over pushed", true, false, true, true, 0, hover},
        {"disabled", false, false, true, true, 3, disabled},
        {"look-disabled keeps the caption colour", true, true, false, true, 3, pushed},
        {"look-disabled hovering", true, true, true, false, 3, hover},
    };
    for (const Case& c : cases) {
        ZuButton button;
        Attach(button);
        ASSERT_TRUE(button.SetBitmapFile(m_skin));
        button.SetTextColor(normal, pushed, hover, disabled);
        button.SetButtonDisable(c.lookDisabled);
        // BM_SETSTATE sets the pushed state without a mouse press, so no capture or timer is
        // involved.
        button.SendMessage(BM_SETSTATE, c.pushed, 0);
        // The flag is written directly instead of through a mouse move, which lets a row combine
        // hover with pushed. A real press clears hover first.
        button.m_bHover = c.hover;
        button.EnableWindow(c.enabled);

        // The item rectangle gives the corner; its size is not used.
        Surface surface(80, 40);
        Paint(button, surface, CRect(5, 3, 15, 10));
        // Frames are stacked 22 rows apart. For "normal", frame 1 covers source rows 22 to 43, and
        // drawn from the corner (5, 3) its last pixel lands on (64, 24). The next column, 65, and
        // the next row, 25, must still show the marker.
        int top = c.frame * 22;
        EXPECT_EQ(SkinPixel(0, top), surface.At(5, 3)) << c.name;
        EXPECT_EQ(SkinPixel(59, top + 21), surface.At(64, 24)) << c.name;
        EXPECT_EQ(kMarker, surface.At(65, 3)) << c.name;
        EXPECT_EQ(kMarker, surface.At(5, 25)) << c.name;
        EXPECT_GT(surface.Count(c.text), 0) << c.name;
        // The other three colours must be absent, which catches a caption drawn twice in different
        // colours.
        for (COLORREF other : {normal, pushed, hover, disabled}) {
            if (other != c.text) {
                EXPECT_EQ(0, surface.Count(other)) << c.name;
            }
        }
    }
}

TEST_F(ButtonFixture, MaskColourLeavesTheSurfaceShowing) {
    // Column 7 is magenta in every row, so it shows in whichever frame is painted. The 40 rows
    // make four frames of 10, and the normal one starts at row 10: surface pixel (8, 4) comes from
    // skin pixel (8, 14).
    std::string striped = Bmp24File(20, 40, [](int x, int y) { return x == 7 ? kMagenta : SkinPixel(x, y); });
    CString path = m_dir.File(L"skin\\striped.bmp");
    ASSERT_TRUE(WriteFileBytes(path, striped));
    ZuButton button;
    Attach(button);
    ASSERT_TRUE(button.SetBitmapFile(path));
    // The caption is hidden so that no letter can cover the sampled pixels.
    button.ShowText(FALSE);
    {
        Surface surface(30, 20);
        Paint(button, surface);
        // No mask colour has been set yet, so this shows that magenta is the transparent colour by
        // default.
        EXPECT_EQ(kMarker, surface.At(7, 4));
        EXPECT_EQ(SkinPixel(8, 14), surface.At(8, 4));
    }
    {
        button.SetMaskColor(SkinPixel(8, 14));  // any colour can be the transparent one
        Surface surface(30, 20);
        Paint(button, surface);
        // There is one mask colour at a time: setting a new one turns magenta back into an
        // ordinary, visible colour.
        EXPECT_EQ(kMagenta, surface.At(7, 4));
        EXPECT_EQ(kMarker, surface.At(8, 4));
    }
    {
        button.SetMaskColor(CLR_INVALID);  // no colour: the frame is copied whole
        Surface surface(30, 20);
        Paint(button, surface);
        EXPECT_EQ(kMagenta, surface.At(7, 4));
        EXPECT_EQ(SkinPixel(8, 14), surface.At(8, 4));
    }
}

TEST_F(ButtonFixture, OnlyPushLikeTypesArePaintedAndTheWindowRegionClips) {
    // The table holds the real split, which is not simply push buttons against the rest:
    // BS_DEFPUSHBUTTON is left unpainted, while BS_AUTOCHECKBOX and BS_GROUPBOX are painted.
    struct Case {
        DWORD type;
        bool painted;
    } cases[] = {{BS_PUSHBUTTON, true},   {BS_DEFPUSHBUTTON, false}, {BS_OWNERDRAW, true},
                 {BS_AUTOCHECKBOX, true}, {BS_GROUPBOX, true},       {BS_AUTORADIOBUTTON, false},
                 {BS_RADIOBUTTON, false}};
    for (const Case& c : cases) {
        ZuButton button;
        Attach(button, c.type);
        // The creation type has to be remembered in a member, because the style's type bits are
        // overwritten with BS_OWNERDRAW and no longer tell it.
        EXPECT_EQ(c.type, button.m_nButtonType);
        EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & BS_OWNERDRAW);
        ASSERT_TRUE(button.SetBitmapFile(m_skin));
        Surface surface(70, 30);
        Paint(button, surface);
        EXPECT_EQ(c.painted ? SkinPixel(0, 22) : kMarker, surface.At(0, 0)) << c.type;
    }

    ZuButton shaped;
    Attach(shaped);
    ASSERT_TRUE(shaped.SetBitmapFile(m_skin));
    // The system owns the region after this call, so the test must not delete it. The region ends
    // before column 20: column 19 is the last one painted.
    shaped.SetWindowRgn(CreateRectRgn(0, 0, 20, 22), FALSE);
    Surface surface(70, 30);
    Paint(shaped, surface);
    EXPECT_EQ(SkinPixel(19, 22), surface.At(19, 0));
    EXPECT_EQ(kMarker, surface.At(20, 0));
    CRgn after;
    // GetClipRgn needs an existing region to write into, so an empty one is made first. Its result
    // 0 means that the DC has no clipping region.
    after.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, GetClipRgn(surface.DC()->m_hDC, after)) << "the DC's clipping is put back";
}

TEST_F(ButtonFixture, CaptionIsCentredBetweenTheTextPositionAndTheFrameEdges) {
    const COLORREF ink = RGB(1, 2, 3);
    ZuButton button;
    Attach(button, BS_PUSHBUTTON, L"WW");
    ASSERT_TRUE(button.SetBitmapFile(m_skin));
    // One ink for all four states keeps the check independent of the state being painted.
    button.SetTextColor(ink, ink, ink, ink);
    // The item rectangle is larger than a frame: the caption still centres in the frame.
    Surface centred(140, 60);
    Paint(button, centred, CRect(0, 0, 140, 60));
    CRect text = centred.Bounds(ink);
    ASSERT_FALSE(text.IsRectEmpty());
    // The centre of a 60 x 22 frame is (30, 11), while the centre of the item rectangle would be
    // (70, 30). The tolerance allows for the shape of the glyphs within their cell.
    EXPECT_NEAR(30, text.CenterPoint().x, 2);
    EXPECT_NEAR(11, text.CenterPoint().y, 2);

    button.SetTextPosition(20, 0);  // caption rectangle (20, 0) to (60, 22)
    Surface moved(140, 60);
    Paint(button, moved, CRect(0, 0, 140, 60));
    CRect shifted = moved.Bounds(ink);
    EXPECT_EQ(text.Size(), shifted.Size());
    // Moving the left edge from 0 to 20 with the right edge still at 60 moves the centre from 30
    // to 40, so the text shifts by 10 and not by 20.
    EXPECT_NEAR(10, shifted.left - text.left, 1);
    EXPECT_EQ(text.top, shifted.top);

    button.ShowText(FALSE);
    Surface hidden(140, 60);
    Paint(button, hidden, CRect(0, 0, 140, 60));
    EXPECT_EQ(0, hidden.Count(ink));
}

TEST_F(ButtonFixture, SetTextMessageChangesCaptionAndTipButNotTheWindowText) {
    ZuButton button;
    Attach(button, BS_PUSHBUTTON, L"Old");
    EXPECT_STREQ(L"Old", button.GetText());
    ASSERT_TRUE(button.m_toolTip.m_hWnd);
    EXPECT_EQ(1, button.m_toolTip.GetToolCount());
    EXPECT_EQ(256, button.m_toolTip.GetMaxTipWidth());
    CString tip;
    button.m_toolTip.GetText(tip, &button, 0);
    EXPECT_STREQ(L"Old", tip);

    // The button takes the text message for its own caption and its tip, and the system control
    // behind it does not see the new text. That is why reading the window text below still gives
    // "Old".
    button.SetWindowText(L"New");
    EXPECT_STREQ(L"New", button.GetText());
    button.m_toolTip.GetText(tip, &button, 0);
    EXPECT_STREQ(L"New", tip);
    CString window;
    button.GetWindowText(window);
    EXPECT_STREQ(L"Old", window);

    // SetText and OnSetTipText change one half each: the first the drawn caption, the second the
    // tip. Setting the window text is what changes both together.
    button.SetText(L"Drawn only");
    button.m_toolTip.GetText(tip, &button, 0);
    EXPECT_STREQ(L"New", tip);
    button.OnSetTipText(L"Tip only");
    button.m_toolTip.GetText(tip, &button, 0);
    EXPECT_STREQ(L"Tip only", tip);
    EXPECT_STREQ(L"Drawn only", button.GetText());
}

TEST_F(ButtonFixture, FontComesFromOwnCopyThenParentThenWindow) {
    ZuButton button;
    Attach(button);
    CFont windowFont, parentFont, given;
    windowFont.CreatePointFont(90, L"Tahoma");
    parentFont.CreatePointFont(120, L"Tahoma");
    given.CreatePointFont(150, L"Tahoma");
    // The parent gives no font of its own at this point, so the lookup falls through to the
    // window's font.
    button.SetFont(&windowFont, FALSE);
    ASSERT_NE(nullptr, button.GetFontEx());
    EXPECT_EQ(windowFont.GetSafeHandle(), button.GetFontEx()->GetSafeHandle());
    m_parent.fontAnswer = &parentFont;
    // The parent's answer now wins although the window's font is still set.
    EXPECT_EQ(&parentFont, button.GetFontEx());

    button.SetTextFont(&given);
    CFont* own = button.GetFontEx();
    ASSERT_NE(nullptr, own);
    EXPECT_NE(given.GetSafeHandle(), own->GetSafeHandle()) << "a private copy";
    LOGFONT a, b;
    given.GetLogFont(&a);
    own->GetLogFont(&b);
    EXPECT_EQ(a.lfHeight, b.lfHeight);
    EXPECT_STREQ(a.lfFaceName, b.lfFaceName);
    // The original is deleted to show that the button's font does not depend on it.
    given.DeleteObject();
    EXPECT_NE(0u, GetObjectType(button.GetFontEx()->GetSafeHandle()));

    // The handle is saved first, because own must not be used once SetTextFont(NULL) has dropped
    // the private copy.
    HGDIOBJ copy = own->GetSafeHandle();
    button.SetTextFont(NULL);
    EXPECT_EQ(0u, GetObjectType(copy));
    EXPECT_EQ(&parentFont, button.GetFontEx());

    // A CFont without a font counts as NULL.
    CFont empty;
    // The object can be created anew because its first font was deleted above.
    given.CreatePointFont(150, L"Tahoma");
    button.SetTextFont(&given);
    copy = button.GetFontEx()->GetSafeHandle();
    button.SetTextFont(&empty);
    EXPECT_EQ(0u, GetObjectType(copy));
    EXPECT_EQ(&parentFont, button.GetFontEx());
}

TEST_F(ButtonFixture, HoverPressAndReleaseCycle) {
    // The sink is declared before the button and so outlives it; the button holds a pointer to it.
    SinkWnd sink;
    ASSERT_TRUE(sink.CreateEx(0, NULL, L"sink", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    ZuButton button;
    Attach(button);
    button.SetSinkWnd(&sink);

    // The button state is read from wParam, where MK_LBUTTON marks a mouse button held during the
    // move.
    Send(button, WM_MOUSEMOVE, MK_LBUTTON);
    EXPECT_FALSE(button.m_bHover) << "a held button is no hover";
    Send(button, WM_MOUSEMOVE, 0);
    EXPECT_TRUE(button.m_bHover);
    button.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.m_bHover);

    // Hover is set again so that the press has something to clear. Since hover wins over pushed
    // when painting, a hover left on would hide the pressed frame.
    Send(button, WM_MOUSEMOVE, 0);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_FALSE(button.m_bHover) << "the pressed frame can show";
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    EXPECT_TRUE(sink.buttonUps.empty());
    Send(button, WM_LBUTTONUP, 0);
    // Hover comes back with the release itself, without waiting for another mouse move.
    EXPECT_TRUE(button.m_bHover);
    ASSERT_EQ(1u, sink.buttonUps.size());
    // The sink receives this fixed pair instead of the key flags and the point (5, 5) that came
    // with the real message.
    EXPECT_EQ(std::make_pair((WPARAM)0xFFFF, (LPARAM)0xFFEE), sink.buttonUps[0]);
    ASSERT_EQ(1u, m_parent.commands.size()) << "the ordinary click";
    EXPECT_EQ(MAKEWPARAM(kCtrlId, BN_CLICKED), m_parent.commands[0].wParam);
    EXPECT_TRUE(g_setTimers.empty()) << "no repeat unless asked";

    // A sink that is gone is not called.
    sink.DestroyWindow();
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON);
    Send(button, WM_LBUTTONUP, 0);
    EXPECT_EQ(1u, sink.buttonUps.size());
}

TEST_F(ButtonFixture, TipWindowCallsSetAndClearTheHoverLook) {
    ZuButton button;
    Attach(button, BS_PUSHBUTTON, L"Tip text");
    button.EnableWindow(FALSE);  // the dialog shows tips over disabled buttons too
    button.ShowTipWindow(CPoint(5, 5));
    // Hover is set through the tip call even though the button is disabled.
    EXPECT_TRUE(button.m_bHover);
    CString tip;
    button.m_toolTip.GetText(tip, &button, 0);
    EXPECT_STREQ(L"Tip text", tip) << "re-applying keeps the text";
    // The tip can show: a top-level window owned by the button's top-level window.
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(button.m_toolTip.m_hWnd, GA_PARENT));
    EXPECT_EQ(::GetAncestor(button.m_hWnd, GA_ROOT), ::GetWindow(button.m_toolTip.m_hWnd, GW_OWNER));
    // The tip is shown by hand first; otherwise the visibility check after HideTipWindow would
    // pass on a tip that had never appeared.
    button.m_toolTip.ShowWindow(SW_SHOWNOACTIVATE);
    button.HideTipWindow();
    EXPECT_FALSE(button.m_bHover);
    EXPECT_FALSE(button.m_toolTip.IsWindowVisible());
}

TEST_F(ButtonFixture, AutoRepeatPostsClicksWhileHeld) {
    ZuButton button;
    Attach(button);
    // A value of zero overrides the TRUE flag: the press starts no timer.
    button.SetAutoRepeat(TRUE, 0);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_TRUE(g_setTimers.empty()) << "a zero value never repeats";
    Send(button, WM_LBUTTONUP, 0);

    button.SetAutoRepeat(TRUE, 1);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON);
    ASSERT_EQ(1u, g_setTimers.size());
    EXPECT_EQ(button.m_hWnd, g_setTimers[0].hwnd);
    EXPECT_EQ(1u, g_setTimers[0].id);
    EXPECT_EQ(300u, g_setTimers[0].elapse);
    // The first press and release already delivered a click, so the list is emptied to count this
    // press alone.
    m_parent.commands.clear();
    // No message is pumped while the button is held: another window taking the
    // foreground meanwhile would end the press.
    button.SendMessage(WM_TIMER, 1, 0);
    button.SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(m_parent.commands.empty()) << "posted, not sent";
    Send(button, WM_LBUTTONUP, 0);
    ASSERT_EQ(1u, g_killedTimers.size());
    EXPECT_EQ(1u, g_killedTimers[0].id);
    EXPECT_EQ(0u, button.m_nRepeatTimer);
    EXPECT_EQ(1u, m_parent.commands.size()) << "plus the ordinary click on release";
    // Two ticks gave two posted clicks, and the release sent a third directly. Posted clicks carry
    // the same id, code and button handle as an ordinary notification.
    std::vector<MSG> posted = PostedCommands();
    ASSERT_EQ(2u, posted.size());
    for (const MSG& msg : posted) {
        EXPECT_EQ(MAKEWPARAM(kCtrlId, BN_CLICKED), msg.wParam);
        EXPECT_EQ((LPARAM)button.m_hWnd, msg.lParam);
    }
}

TEST_F(ButtonFixture, AutoRepeatStopsWhenThePressEndsOtherwise) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, NULL, L"other", WS_POPUP | WS_VISIBLE, 200, 0, 10, 10, NULL, NULL));
    // Each row ends the press in a way that brings no WM_LBUTTONUP, so the timer has to be stopped
    // from a different message every time.
    struct Case {
        const char* name;
        std::function<void(ZuButton&)> end;
    } cases[] = {
        {"capture taken", [&](ZuButton&) { other.SetCapture(); }},
        {"cancel mode", [](ZuButton& b) { b.SendMessage(WM_CANCELMODE); }},
        {"disabled", [](ZuButton& b) { b.EnableWindow(FALSE); }},
        {"focus lost", [](ZuButton& b) { b.SendMessage(WM_KILLFOCUS); }},
    };
    for (const Case& c : cases) {
        ZuButton button;
        Attach(button);
        button.SetAutoRepeat(TRUE, 1);
        // Clearing here means that a recorded kill belongs to this row and not to an earlier one.
        g_killedTimers.clear();
        Send(button, WM_LBUTTONDOWN, MK_LBUTTON);
        // The timer must be running first, or the zero check after the press ends would prove
        // nothing.
        ASSERT_NE(0u, button.m_nRepeatTimer) << c.name;
        c.end(button);
        EXPECT_EQ(0u, button.m_nRepeatTimer) << c.name;
        EXPECT_FALSE(g_killedTimers.empty()) << c.name;
        // In the first row the other window still holds the capture, which would otherwise carry
        // over into the next button's press.
        ReleaseCapture();
    }
    // A timer message that still arrives for a disabled button posts nothing.
    ZuButton button;
    Attach(button);
    button.EnableWindow(FALSE);
    button.SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(PostedCommands().empty());
}

TEST_F(ButtonFixture, SkinningAndDestroyingButtonsLeavesNoGdiObjects) {
    CFont font;
    font.CreatePointFont(100, L"Tahoma");
    // One round goes through loading, replacing, font copying, sizing, shaping, painting and the
    // tip. The button and the surface are destroyed when the lambda returns.
    auto cycle = [&] {
        ZuButton button;
        Attach(button);
        button.SetBitmapFile(m_skin);
        button.SetBitmapFile(m_skin);  // replaces its own
        button.SetTextFont(&font);
        button.SetTextFont(&font);
        button.SetSize();
        HWND shape = button.m_hWnd;
        SetWindowRgn(shape, CreateRectRgn(0, 0, 30, 22), FALSE);
        Surface surface(70, 30);
        Paint(button, surface);
        Send(button, WM_MOUSEMOVE, 0);
        button.ShowTipWindow(CPoint(3, 3));
        button.HideTipWindow();
    };
    cycle();  // first use creates the process's shared objects
    // MFC keeps temporary wrapper objects until idle time, which does not come in a test. Both
    // maps are therefore emptied before each of the two counts.
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    int before = LiveGdiObjects();
    // Twenty rounds magnify a leak: one object lost per round would leave the count 20 higher.
    for (int i = 0; i < 20; ++i) cycle();
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(before, LiveGdiObjects());
}

TEST_F(ButtonFixture, ButtonsCreatedInCodePaintThroughTheParentsDrawRequest) {
    ZuButton button;
    // Here the object is attached while the window is being created, the other way round from
    // Attach, and the style change and the tip must still be in place.
    ASSERT_TRUE(button.Create(L"Made", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &m_parent, 9));
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & BS_OWNERDRAW);
    EXPECT_TRUE(button.m_toolTip.m_hWnd);
    button.SetWindowText(L"Later");
    EXPECT_STREQ(L"Later", button.GetText());
    ASSERT_TRUE(button.SetBitmapFile(m_skin));
    // The window was made 50 x 20; it must grow to 60 x 22 before the frame's last pixel, (59,
    // 21), can be painted.
    button.SetSize();
    // The system's own painting asks the parent, which hands the request back.
    Surface surface(70, 30);
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->m_hDC, PRF_CLIENT);
    EXPECT_EQ(SkinPixel(0, 22), surface.At(0, 0));
    // Frame 1 starts at row 22, so its last row is 22 + 21 = 43.
    EXPECT_EQ(SkinPixel(59, 43), surface.At(59, 21));
}
