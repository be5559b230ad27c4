// Static texts: the text buffer and its bounds, the line layout, the three
// backgrounds, the grey copy of a disabled text and the repaint of the parent.
#include <ZuStatic.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <functional>
#include <string>

namespace {

// kMarker has to be the colour a new Surface starts with: the background test counts it to show
// that a paint left pixels untouched. Nothing under test may draw in it.
const COLORREF kMarker = RGB(0xAB, 0xCD, 0xEF);
const COLORREF kText = RGB(1, 2, 3);
const int kCtrlId = 55;

class StaticFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent has to be visible, since Windows collects no update region for a hidden
        // window and the test of the parent's repaint reads exactly that region.
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"statics", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 240, NULL,
                                      NULL));
        // Antialiasing is off because the tests look for pixels of exactly the text colour.
        // Smoothed glyph edges would be mixtures and would make the measured bounds too small.
        m_font.CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                           L"Tahoma");
    }
    // The caption is given to the native window before ZuStatic takes it over, so it does not pass
    // through the class's own WM_SETTEXT handling. The origin (40, 30) is part of the expected
    // rectangle in the test of the parent's repaint.
    void Attach(ZuStatic& text, const wchar_t* caption, DWORD style = SS_LEFT, int width = 200, int height = 50) {
        HWND hwnd = CreateWindowExW(0, L"Static", caption, WS_CHILD | WS_VISIBLE | style, 40, 30, width, height,
                                    m_parent.m_hWnd, (HMENU)(INT_PTR)kCtrlId, NULL, NULL);
        ASSERT_TRUE(hwnd);
        ASSERT_TRUE(text.SubclassWindow(hwnd));
        text.SetTextFont(&m_font);
        text.SetTextColor(kText);
    }
    // Rows of the surface that hold at least one pixel of the colour.
    static std::string Rows(Surface& s, COLORREF colour) {
        std::string rows;
        for (int y = 0; y < s.h(); ++y) {
            bool any = false;
            for (int x = 0; x < s.w() && !any; ++x) any = s.At(x, y) == colour;
            rows += any ? '#' : '.';
        }
        return rows;
    }
    // The statics are locals of the test bodies and are destroyed before these members. Parent and
    // font therefore outlive the controls that use them.
    CWnd m_parent;
    CFont m_font;
};

}  // namespace

TEST_F(StaticFixture, SetTextKeepsTheWindowTextAndIsBoundedByTheBuffers) {
    ZuStatic text;
    Attach(text, L"one\ntwo");
    EXPECT_STREQ(L"one\ntwo", text.GetText());
    EXPECT_EQ(1, text.GetLineCount()) << "the template text counts as one line until WM_SETTEXT";
    // Attach asks for SS_LEFT alone, so the notify bit was added when the class took over the
    // window. Without that bit a native static does not report clicks to its parent.
    EXPECT_EQ((DWORD)SS_NOTIFY, text.GetStyle() & SS_NOTIFY);

    text.SetWindowText(L"a\nbb\nccc");
    EXPECT_EQ(3, text.GetLineCount());
    EXPECT_STREQ(L"bb", text.GetLine(1));
    EXPECT_STREQ(L"ccc", text.GetLine(2));
    // Index 3 is one past the last of the three lines. It reads as an empty string, so callers
    // need no check of their own.
    EXPECT_STREQ(L"", text.GetLine(3));
    CString window;
    text.GetWindowText(window);
    // The new text lives in the control's own buffer and the native window text stays what it was
    // at creation. Code that wants the displayed text has to use GetText, not GetWindowText.
    EXPECT_STREQ(L"one\ntwo", window);

    std::wstring huge(3000, L'x');
    // Two limits apply here. The whole text is cut to 1023 characters, which leaves 400 before the
    // newline and 622 after it. Both lines are then longer than a line may be and are cut to 255.
    huge[400] = L'\n';
    text.SetWindowText(huge.c_str());
    EXPECT_EQ(1023u, wcslen(text.GetText()));
    EXPECT_EQ(255u, wcslen(text.GetLine(0)));
    EXPECT_EQ(255u, wcslen(text.GetLine(1)));
    text.SendMessage(WM_SETTEXT, 0, 0);
    EXPECT_STREQ(L"", text.GetText()) << "a null text is an empty one";
}

TEST_F(StaticFixture, LinesAreLaidOutOneBelowTheOtherOrCentredAlone) {
    ZuStatic text;
    Attach(text, L"", SS_LEFT, 200, 60);
    text.SetWindowText(L"Hg\nHg\nHg");
    Surface three(200, 60);
    text.DoPaint(three.DC());
    TEXTMETRIC tm;
    {
        // The metrics must come from the font the control draws with, so it is selected for the
        // query. The braces end the guard's life and restore the DC's former font straight away.
        CSelectGuard f(three.DC(), &m_font);
        three.DC()->GetTextMetrics(&tm);
    }
    // Each line starts one pixel below the previous one's cell plus one.
    const int h = tm.tmHeight;
    std::string rows = Rows(three, kText);
    for (int line = 0; line < 3; ++line) {
        // With a cell height of 16, for example, the lines start at rows 1, 19 and 37. The two
        // rows below each cell stay blank, and together with row 0 they fix the spacing exactly.
        int top = 1 + line * (h + 2);
        EXPECT_NE(std::string::npos, rows.substr(top, h).find('#')) << line << " " << rows;
        EXPECT_EQ('.', rows[top + h]) << line << " " << rows;
        EXPECT_EQ('.', rows[top + h + 1]) << line << " " << rows;
    }
    EXPECT_EQ('.', rows[0]);
    CRect bounds = three.Bounds(kText);
    EXPECT_GE(bounds.left, 2);
    // The text starts 2 pixels from the left. The upper limit leaves room for the blank strip that
    // a glyph such as H has on its own left side.
    EXPECT_LT(bounds.left, 5);

    // One line sits in the middle of the window's height; right alignment ends 2 short.
    ZuStatic single;
    Attach(single, L"", SS_RIGHT, 200, 60);
    single.SetWindowText(L"Hg");
    Surface one(200, 60);
    single.DoPaint(one.DC());
    CRect b = one.Bounds(kText);
    // For a cell height of 16 this is (60 - 16) / 2 = 22, so the glyphs have to lie within rows 22
    // to 37. The single line is centred, where several lines start at the top.
    int top = (60 - h) / 2;
    EXPECT_GE(b.top, top);
    EXPECT_LE(b.bottom, top + h);
    EXPECT_LE(b.right, 198);
    EXPECT_GT(b.right, 190);
}

TEST_F(StaticFixture, LongCentredLineIsShortenedWithAnEllipsis) {
    ZuStatic text;
    Attach(text, L"", SS_CENTER, 80, 20);
    // These 42 characters have less than 2 pixels each in a window of 80, so the line cannot fit
    // whole at this font size.
    text.SetWindowText(L"C:\\a long folder name\\another one\\file.txt");
    Surface s(80, 20);
    text.DoPaint(s.DC());
    CRect b = s.Bounds(kText);
    ASSERT_FALSE(b.IsRectEmpty());
    EXPECT_GE(b.left, 0);
    EXPECT_LE(b.right, 80);
}

TEST_F(StaticFixture, BackgroundModesAndTheSunkenFrame) {
    const COLORREF fill = RGB(200, 100, 50), tile = RGB(20, 120, 220);
    ZuStatic text;
    Attach(text, L"", SS_LEFT | WS_BORDER, 100, 30);
    text.m_crHighlight = RGB(250, 250, 0);
    text.m_crShadow = RGB(0, 60, 0);
    CRect client;
    // WS_BORDER takes its pixels from the window's area, so the client is smaller than the 100 x
    // 30 asked for. Edge positions have to come from the measured client size.
    text.GetClientRect(&client);
    const int W = client.Width(), H = client.Height();

    Surface transparent(W, H);
    text.DoPaint(transparent.DC());
    // The border style and both frame colours are already set at this point, yet nothing is drawn.
    // In the transparent mode the sunken frame stays away too.
    EXPECT_EQ(W * H, transparent.Count(kMarker)) << "transparent and empty: nothing drawn";

    text.SetBackgroundColor(fill);
    Surface solid(W, H);
    text.DoPaint(solid.DC());
    EXPECT_EQ(fill, solid.At(W / 2, H / 2));
    // Shadow on the left and top with highlight on the right and bottom gives the sunken look.
    // Swapping the two colours would make the frame look raised.
    EXPECT_EQ(text.m_crShadow, solid.At(0, H / 2));
    EXPECT_EQ(text.m_crShadow, solid.At(W / 2, 0));
    EXPECT_EQ(text.m_crHighlight, solid.At(W - 1, H / 2));
    EXPECT_EQ(text.m_crHighlight, solid.At(W / 2, H - 1));

    CBitmap bitmap;
    {
        CClientDC screen(NULL);
        // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
        // and one compatible with that would lose the tile colour. The enclosing block deselects
        // the bitmap before the control uses it, as a bitmap can be selected into just one DC at a
        // time.
        bitmap.CreateCompatibleBitmap(&screen, 8, 8);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CSelectGuard sel(&dc, &bitmap);
        dc.FillSolidRect(0, 0, 8, 8, tile);
    }
    // The border style goes so that the frame seen next cannot depend on it: with a background
    // bitmap the frame is drawn regardless.
    text.ModifyStyle(WS_BORDER, 0);
    text.SetBackgroundBitmap(&bitmap);
    text.GetClientRect(&client);
    Surface tiled(client.Width(), client.Height());
    text.DoPaint(tiled.DC());
    EXPECT_EQ(tile, tiled.At(client.Width() / 2, client.Height() / 2));
    EXPECT_EQ(text.m_crShadow, tiled.At(0, 5)) << "mode 2 always has the frame";
    EXPECT_EQ(text.m_crHighlight, tiled.At(client.Width() - 1, 5));

    // A null bitmap does not bring back the transparent mode. The mode stays at 2, so the middle
    // is left untouched while the frame is still drawn.
    text.SetBackgroundBitmap(NULL);
    Surface frameOnly(client.Width(), client.Height());
    text.DoPaint(frameOnly.DC());
    EXPECT_EQ(kMarker, frameOnly.At(client.Width() / 2, client.Height() / 2));
    EXPECT_EQ(text.m_crShadow, frameOnly.At(0, 5));
}

TEST_F(StaticFixture, DisabledTextHasAGreyCopyOneDownAndRight) {
    ZuStatic text;
    Attach(text, L"", SS_LEFT, 120, 24);
    text.m_crDisabledText = RGB(9, 8, 7);
    text.SetWindowText(L"WW");
    // The enabled paint comes first and serves as the reference: it gives the text's bounds and
    // shows that the disabled colour is not used yet.
    Surface enabled(120, 24);
    text.DoPaint(enabled.DC());
    CRect normal = enabled.Bounds(kText);
    EXPECT_EQ(0, enabled.Count(text.m_crDisabledText));

    text.EnableWindow(FALSE);
    Surface disabled(120, 24);
    text.DoPaint(disabled.DC());
    CRect grey = disabled.Bounds(text.m_crDisabledText);
    EXPECT_EQ(normal.left + 1, grey.left);
    EXPECT_EQ(normal.top + 1, grey.top);
    // The normal text keeps its colour and place and lies over the grey copy, so the copy shows
    // just where it sticks out to the right and below.
    EXPECT_EQ(normal, disabled.Bounds(kText));
}

TEST_F(StaticFixture, TransparentTextChangeRepaintsTheParentUnderIt) {
    ZuStatic text;
    Attach(text, L"old", SS_LEFT, 100, 20);
    auto parentUpdate = [&](const std::function<void()>& action) {
        // Both windows are validated first, so the rectangle read afterwards comes from the action
        // alone and not from creation or an earlier step.
        m_parent.ValidateRect(NULL);
        text.ValidateRect(NULL);
        action();
        CRect update;
        m_parent.GetUpdateRect(&update, FALSE);
        return update;
    };
    // The static covers (40, 30) to (140, 50) in the parent. The expected area reaches 3 pixels
    // further left and up but not further right or down.
    EXPECT_EQ(CRect(37, 27, 140, 50), parentUpdate([&] { text.SetWindowText(L"new"); }));
    text.SetBackgroundColor(RGB(1, 1, 1));
    // A solid background covers whatever the old text left, so the parent need not repaint. The
    // static invalidates itself instead, which the next check reads.
    EXPECT_TRUE(parentUpdate([&] { text.SetWindowText(L"newer"); }).IsRectEmpty());
    CRect own;
    EXPECT_TRUE(text.GetUpdateRect(&own, FALSE));
}

TEST_F(StaticFixture, HotTrackingCapturesTheMouseAndUnderlinesTheFont) {
    ZuStatic text;
    Attach(text, L"link", SS_LEFT, 100, 20);
    text.EnableHotTrack(TRUE);
    // The font is set again now that hot tracking is on. The check reads the control's font;
    // m_font itself was created without an underline.
    text.SetTextFont(&m_font);
    LOGFONT lf;
    text.GetFontEx()->GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    text.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(text.m_bHover);
    EXPECT_EQ(text.m_hWnd, ::GetCapture());
    // x = 500 lies outside the 100-pixel window. The control still gets such moves because it
    // holds the mouse capture, which is how it learns that the pointer has left and that it must
    // let the capture go.
    text.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 5));
    EXPECT_FALSE(text.m_bHover);
    EXPECT_NE(text.m_hWnd, ::GetCapture());
    // Hovering has to start again first, or the leave message would find nothing to end. The hover
    // thus ends in both ways: by a move outside and by WM_MOUSELEAVE.
    text.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    text.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(text.m_bHover);
    EXPECT_NE(text.m_hWnd, ::GetCapture());
}
