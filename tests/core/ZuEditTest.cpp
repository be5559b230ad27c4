// Edits and time controls: the edit's text area and background, typing over the
// time pattern with its limits, the digit strip and the rich-text log.
#include <ZuEdit.h>
#include <ZuRichEditCtrl.h>
#include <ZuTimeEdit.h>
#include <ZuTimerCtrl.h>
#include <gtest/gtest.h>
#include "ControlHost.h"
#include "TestSupport.h"

namespace {

// Control ID of the edits: the notifications below carry it, and the out-of-range message returns
// it as wParam.
const int kId = 77;

// Opens the host window that owns the controls. Derived fixtures must call this SetUp first,
// because their controls are created as its children. Their control members are destroyed before
// m_host.
class EditFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Open()); }
    // Multi-line: only such edits take a formatting rectangle.
    HWND EditChild(DWORD style = ES_AUTOHSCROLL) { return m_host.Child(L"Edit", style, 10, 10, 100, 20, kId); }
    ControlHost m_host;
};

TEST_F(EditFixture, TextAreaFollowsSizeAndInitEditArea) {
    ZuEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(EditChild(ES_MULTILINE)));
    EXPECT_TRUE(edit.GetEditArea().IsRectNull()) << "a subclassed edit never resized has no area";
    // The area is the client size less 4 at the left and right, 3 at the top and 1 at the bottom:
    // 100 x 20 gives (4, 3, 96, 19).
    edit.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 20));
    EXPECT_EQ(CRect(4, 3, 96, 19), edit.GetEditArea());
    CRect applied;
    edit.GetRect(&applied);
    EXPECT_EQ(CRect(4, 3, 96, 19), applied);
    // InitEditArea leaves 6 free at the right instead of 4, so the right side moves from 96 to 94.
    edit.InitEditArea();
    EXPECT_EQ(CRect(4, 3, 94, 19), edit.GetEditArea());
    CFont font;
    font.CreatePointFont(120, L"Tahoma");
    edit.SetFont(&font);
    edit.GetRect(&applied);
    // Applied again after a font change; the edit adds the font's own margins inside.
    EXPECT_EQ(3, applied.top);
    // The extra margins depend on the font, so the sides are checked as bounds and not as exact
    // values.
    EXPECT_GE(applied.left, 4);
    EXPECT_LE(applied.right, 94);
}

TEST_F(EditFixture, ArrowOverAnEditWithoutAreaAndEveryKeyRepaintsTheWhole) {
    ZuEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(EditChild(ES_MULTILINE)));
    // The cursor is made an I-beam first, so an arrow afterwards can only come from the
    // WM_SETCURSOR handling.
    HCURSOR arrow = ::LoadCursorW(NULL, IDC_ARROW);
    ::SetCursor(::LoadCursorW(NULL, IDC_IBEAM));
    EXPECT_TRUE(edit.SendMessage(WM_SETCURSOR, (WPARAM)edit.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(arrow, ::GetCursor()) << "no text area: the arrow wherever the cursor is";

    edit.SetWindowText(L"abc");
    edit.UpdateWindow();
    // Empties the update region, so that what GetUpdateRect reports below was invalidated by the
    // key alone.
    edit.ValidateRect(NULL);
    edit.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    CRect update, client;
    ASSERT_TRUE(edit.GetUpdateRect(&update, FALSE));
    edit.GetClientRect(&client);
    EXPECT_EQ(client, update) << "transparent text: the whole control is erased again";
}

TEST_F(EditFixture, SquareFrameAroundTheBackColourAndTheStockNullBrush) {
    ZuEdit edit;
    EXPECT_EQ(RGB(255, 0, 255), edit.m_crBack) << "magenta until the host sets a colour";
    edit.SetBackColor(RGB(250, 250, 200), FALSE);
    edit.SetBorderColor(RGB(0, 0, 160), FALSE);
    Surface s(100, 20);
    // PaintBackground needs no window here; the edit is attached to one further down.
    edit.PaintBackground(s.DC(), CRect(0, 0, 100, 20));
    // A frame one pixel wide: two rows of 100 and two columns of 18 make 236 pixels. With the 98 x
    // 18 = 1764 inside, that accounts for all 2000 pixels of the surface.
    EXPECT_EQ(2 * 100 + 2 * 18, s.Count(RGB(0, 0, 160)));
    EXPECT_EQ(98 * 18, s.Count(RGB(250, 250, 200)));

    ASSERT_TRUE(edit.SubclassWindow(EditChild()));
    edit.SetTextColor(RGB(200, 0, 0), TRUE);
    CClientDC dc(&edit);
    // The colour request goes to the parent, which is where an edit sends it. The brush comes back
    // as the result, while the text colour and background mode are left in the DC and read from
    // there.
    HBRUSH brush = (HBRUSH)m_host.SendMessage(WM_CTLCOLOREDIT, (WPARAM)dc.m_hDC, (LPARAM)edit.m_hWnd);
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), brush);
    EXPECT_EQ(RGB(200, 0, 0), dc.GetTextColor());
    EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
}

TEST_F(EditFixture, RoundedCornersShowTheParent) {
    ZuEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(EditChild()));
    edit.SetBackColor(RGB(250, 250, 200), FALSE);
    edit.SetCornerRadius(10, FALSE);
    Surface s(100, 20);
    edit.PaintBackground(s.DC(), CRect(0, 0, 100, 20));
    // A fresh one-pixel surface gives the colour of an unpainted pixel. A corner that differs from
    // it, and from the back colour, must have been painted with something else.
    EXPECT_NE(Surface(1, 1).At(0, 0), s.At(0, 0)) << "the corner was copied from the parent";
    EXPECT_NE(RGB(250, 250, 200), s.At(0, 0));
    EXPECT_EQ(RGB(250, 250, 200), s.At(50, 10));
    // No border colour was set in this test, so the outline is the default black.
    EXPECT_EQ(RGB(0, 0, 0), s.At(50, 0)) << "the outline in the border colour";
}

// A time edit driven by messages sent straight to it. They bypass the message queue, so a
// WM_KEYDOWN is not translated into a WM_CHAR and a test has to send both where a real key would
// produce both.
class TimeEditFixture : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        ASSERT_TRUE(m_edit.SubclassWindow(EditChild()));
    }
    void Type(wchar_t c) { m_edit.SendMessage(WM_CHAR, c, 1); }
    void Key(UINT vk) { m_edit.SendMessage(WM_KEYDOWN, vk, 1); }
    void Caret(int p) { m_edit.SetSel(p, p); }
    // Returns the start of the selection, which is the caret position as long as nothing is
    // selected.
    int CaretNow() {
        int start = 0, end = 0;
        m_edit.GetSel(start, end);
        return start;
    }
    CString Text() {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }
    ZuTimeEdit m_edit;
};

TEST_F(TimeEditFixture, TypingOverwritesDigitsAndSkipsTheColons) {
    m_edit.SetTime(L"12:34:56");
    // The 7 replaces the 2 at position 1, and the caret ends at 3, beyond the colon at position 2.
    Caret(1);
    Type(L'7');
    EXPECT_EQ(CString(L"17:34:56"), Text());
    EXPECT_EQ(3, CaretNow());
    Type(L'8');
    EXPECT_EQ(CString(L"17:34:56"), Text()) << "tens of minutes stop at 5";
    EXPECT_EQ(3, CaretNow());
    // Key and character together move the caret by one position, from 3 to 2, so just one of the
    // two messages may act.
    Key(VK_BACK);  // arrives as a character too
    Type(L'\b');
    EXPECT_EQ(2, CaretNow()) << "Backspace after a colon only moves";
    EXPECT_EQ(CString(L"17:34:56"), Text());
    // From the end, Backspace blanks the 6 at position 7 with a space. The text stays 8 characters
    // long, so the colons keep their places.
    Caret(8);
    Type(L'\b');
    EXPECT_EQ(CString(L"17:34:5 "), Text());
    EXPECT_EQ(7, CaretNow());
    // A digit typed on a colon, a letter and a control character all leave the text as it is.
    Caret(2);
    Type(L'1');
    Type(L'x');
    Type(3);  // Ctrl+C
    EXPECT_EQ(CString(L"17:34:5 "), Text());
    Caret(5);
    Key(VK_DELETE);
    EXPECT_EQ(6, CaretNow()) << "Delete on a colon only moves";
}

TEST_F(TimeEditFixture, DeleteClearsADigitAndLosingFocusRewritesTheText) {
    m_edit.SetTime(L"12:34:56");
    Caret(4);
    Key(VK_DELETE);
    EXPECT_EQ(CString(L"12:3 :56"), Text());
    EXPECT_EQ(5, CaretNow());
    // The blank counts as nothing, so "3 " is 3 minutes: 12 * 3600 + 3 * 60 + 56 = 43436.
    EXPECT_EQ(43436, m_edit.GetCurrrentTime());
    // The parent receives the focus notification, yet the edit reacts to it by writing the time
    // back with two digits in each field. A text that is no time becomes zero.
    m_host.SendMessage(WM_COMMAND, MAKEWPARAM(kId, EN_KILLFOCUS), (LPARAM)m_edit.m_hWnd);
    EXPECT_EQ(CString(L"12:03:56"), Text());
    m_edit.SetWindowText(L"garbage");
    EXPECT_EQ(-1, m_edit.GetCurrrentTime());
    m_host.SendMessage(WM_COMMAND, MAKEWPARAM(kId, EN_KILLFOCUS), (LPARAM)m_edit.m_hWnd);
    EXPECT_EQ(CString(L"00:00:00"), Text());
}

TEST_F(TimeEditFixture, LimitRefusesOutOfRangeEditsAndTellsTheParent) {
    m_edit.SetLimit(1);
    m_edit.SetMaxTimeVale(3600);
    // 3599 seconds, just inside the maximum of 3600.
    m_edit.SetTime(L"00:59:59");
    Caret(0);
    // Would give 20:59:59, or 75599 seconds, which is over the maximum.
    Type(L'2');
    EXPECT_EQ(CString(L"00:59:59"), Text());
    EXPECT_EQ(1, CaretNow()) << "the caret moves although the edit was refused";
    // The out-of-range message is posted, so the queue must be pumped before the host has recorded
    // it.
    ControlHost::Pump();
    auto posted = m_host.Of(WM_TIMEEDIT_OUTOFRANGE);
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ((WPARAM)kId, posted[0].wParam);
    // lParam tells which limit was hit: 1 for the maximum, 0 for the minimum.
    EXPECT_EQ(1, posted[0].lParam);

    m_edit.SetMinTimeVale(L"00:30:00");
    Caret(3);
    // Would give 00:19:59, or 1199 seconds, under the minimum of 1800.
    Type(L'1');
    ControlHost::Pump();
    EXPECT_EQ(CString(L"00:59:59"), Text());
    posted = m_host.Of(WM_TIMEEDIT_OUTOFRANGE);
    // The host keeps the earlier message, so the new one is at index 1.
    ASSERT_EQ(2u, posted.size());
    EXPECT_EQ(0, posted[1].lParam) << "below the minimum";
}

TEST_F(TimeEditFixture, SetTimeConversionsAndFocusOnAnEmptyEdit) {
    // In turn: one character short, minutes over 59, a letter among the digits, blanks in place of
    // digits, and null. Blanks are accepted and shown as given; the other four become zero.
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
    } texts[] = {{L"1:00:00", L"00:00:00"}, {L"01:60:00", L"00:00:00"}, {L"01:0a:00", L"00:00:00"},
                 {L" 1: 2:  ", L" 1: 2:  "}, {NULL, L"00:00:00"}};
    for (const Case& c : texts) {
        m_edit.SetTime(c.text);
        EXPECT_EQ(CString(c.shown), Text()) << (c.text ? c.text : L"null");
    }
    // Blank seconds count as 0: 1 * 3600 + 2 * 60 = 3720.
    EXPECT_EQ(3720, ZuTimeEdit::StringToTime(L" 1: 2:  "));
    m_edit.SetTime(3661);
    EXPECT_EQ(CString(L"01:01:01"), Text());
    m_edit.SetTime(-75);
    EXPECT_EQ(CString(L"00:00:00"), Text()) << "negative times show as zero";
    // 100 hours need a third digit, so the text is shown but no longer fits the 8-character
    // pattern and reads back as -1.
    m_edit.SetTime(360000);
    EXPECT_EQ(CString(L"100:00:00"), Text());
    EXPECT_EQ(-1, m_edit.GetCurrrentTime());
    // Gaining the focus fills an empty edit with zeros, giving the overwriting keys a pattern to
    // work on.
    m_edit.SetWindowText(L"");
    m_edit.SetFocus();
    EXPECT_EQ(CString(L"00:00:00"), Text());
}

// A text set from outside may be shorter than the pattern: nothing reads past it.
TEST_F(TimeEditFixture, TextsShorterThanThePatternAreNeverIndexedPastTheirEnd) {
    m_edit.SetWindowText(L"12:3");
    // Goes over the positions of a full pattern although the text has 4 characters. The caret is
    // set again before each key because the one before may have moved it.
    for (int p = 0; p <= 8; ++p) {
        Caret(p);
        Type(L'4');
        Caret(p);
        Key(VK_DELETE);
        Caret(p);
        Type(L'\b');
    }
    // Keys may blank or drop characters here, but must not lengthen a short text.
    EXPECT_LE(Text().GetLength(), 4);
    m_edit.SetWindowText(L"");
    Caret(0);
    Type(L'5');
    Key(VK_DELETE);
    EXPECT_EQ(CString(L""), Text());
}

TEST(ZuTimerCtrlTest, DigitsComeFromTheStripThroughTheMask) {
    // The strip has 11 cells of 12 pixels, 0 to 9 for the digits and 10 for the colon. Each has
    // its own colour, so one painted pixel tells which cell it came from.
    auto cellColour = [](int cell) { return RGB(20 + 20 * cell, 100, 0); };
    // Leaves a one-pixel margin within each 12 x 19 cell, where the background has to show
    // through.
    auto inCell = [](int x, int y) { return x % 12 >= 1 && x % 12 <= 10 && y >= 1 && y <= 17; };
    CBitmap numbers, mask, back;
    MakeBitmap(numbers, 132, 19, [&](int x, int y) { return inCell(x, y) ? cellColour(x / 12) : RGB(0, 0, 0); });
    // Black in the mask lets the digit through; white keeps what is behind it.
    MakeBitmap(mask, 132, 19, [&](int x, int y) { return inCell(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    MakeSolidBitmap(back, 7, 7, RGB(60, 60, 60));
    // The control takes the class colour when it is constructed. Resetting it right afterwards
    // proves that the painted edges use the control's own copy.
    ZuTimerCtrl::m_ClassDarkColor = RGB(0, 0, 90);
    ZuTimerCtrl timer;
    ZuTimerCtrl::m_ClassDarkColor = 0;
    timer.SetNumberBitmaps(&numbers, &mask);
    timer.SetBackgroundBitmap(&back);
    timer.SetTime(1, 2, 3, 45);
    Surface s(130, 24);
    timer.Paint(s.DC(), CRect(0, 0, 130, 24));
    // Left edge and expected cell of the eight digits of 01, 02, 03 and 45. Sampling 5 pixels
    // further right lands inside the cell, clear of its margin.
    struct Digit {
        int x, cell;
    } digits[] = {{2, 0}, {14, 1}, {32, 0}, {44, 2}, {62, 0}, {74, 3}, {96, 4}, {108, 5}};
    for (const Digit& d : digits) EXPECT_EQ(cellColour(d.cell), s.At(d.x + 5, 10)) << "digit at " << d.x;
    EXPECT_EQ(cellColour(10), s.At(28, 10)) << "the colon, 4 pixels of cell 10";
    EXPECT_EQ(RGB(60, 60, 60), s.At(30, 10));
    EXPECT_EQ(RGB(60, 60, 60), s.At(2, 2)) << "the background through the mask";
    // The left and top edges are drawn in the dark colour.
    EXPECT_EQ(RGB(0, 0, 90), s.At(0, 12));
    EXPECT_EQ(RGB(0, 0, 90), s.At(60, 0));

    // Values that do not fit two digits: 123 is cut to 12 and -4 is shown as 00.
    timer.SetTime(123, -4, 0, 0);
    Surface big(130, 24);
    timer.Paint(big.DC(), CRect(0, 0, 130, 24));
    EXPECT_EQ(cellColour(1), big.At(7, 10)) << "the first two digits of 123";
    EXPECT_EQ(cellColour(2), big.At(19, 10));
    EXPECT_EQ(cellColour(0), big.At(37, 10)) << "a negative value shows 00";
    EXPECT_EQ(cellColour(0), big.At(49, 10));
}

// A log control that starts empty: a null text clears it.
class RichEditFixture : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        ASSERT_TRUE(m_log.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 40, 300, 200), &m_host, 78));
        m_log.AddStatusText(NULL, 0);
    }
    CString Text() {
        CString text;
        m_log.GetWindowText(text);
        // The pairs are replaced first; otherwise the \r of a \r\n would become a line break of
        // its own and double the line.
        text.Replace(L"\r\n", L"\n");
        text.Replace(L"\r", L"\n");
        return text;
    }
    ZuRichEditCtrl m_log;
};

TEST_F(RichEditFixture, StatusLinesEndingInACarriageReturnAreOverwritten) {
    m_log.AddStatusText(L"first\n", RGB(0, 0, 0));
    m_log.AddStatusText(L"10%\r", RGB(0, 0, 0));
    m_log.AddStatusText(L"20%\r", RGB(0, 0, 0));
    // Each line ending in \r is replaced by the next one, so 10% gives way to 20% and that to
    // "done".
    m_log.AddStatusText(L"done\n", RGB(0, 128, 0));
    EXPECT_STREQ(L"first\ndone\n", Text().GetString());
    m_log.AddStatusText(L"next\n", RGB(0, 0, 0));
    // An empty status text still ends a line, which gives the second \n at the end.
    m_log.AddStatusText(L"", RGB(0, 0, 0));
    EXPECT_STREQ(L"first\ndone\nnext\n\n", Text().GetString());

    CHARFORMAT format = {};
    format.cbSize = sizeof format;
    // "first" takes 5 positions and its line break one, so position 6 is the d of "done".
    m_log.SetSel(6, 7);
    m_log.GetSelectionCharFormat(format);
    EXPECT_EQ(RGB(0, 128, 0), format.crTextColor);
    EXPECT_STREQ(L"Courier New", format.szFaceName);
    // Character heights are in twips, 20 to the point: 165 is 8.25 points.
    EXPECT_EQ(165, format.yHeight);
}

TEST_F(RichEditFixture, ProcessTextIsStyledAndTheCarriageReturnFlagIsShared) {
    ZuRichEditCtrl other;
    ASSERT_TRUE(other.Create(WS_CHILD | ES_MULTILINE, CRect(10, 210, 300, 300), &m_host, 79));
    m_log.AddStatusText(L"a\n", 0);
    m_log.AddStatusText(L"working\r", 0);
    other.AddStatusText(L"other\n", 0);  // the flag belongs to the program
    // "working" ended in \r and would be overwritten here, but the other control's line has reset
    // the flag in between, so "b" is appended.
    m_log.AddStatusText(L"b\n", 0);
    EXPECT_STREQ(L"a\nworking\nb\n", Text().GetString()) << "the other control's line cleared the shared flag";

    m_log.AddStatusText(NULL, 0);
    m_log.AddStatusText(L"b\n", 0);
    // Unlike an empty status text, an empty process text adds nothing, not even a line break.
    m_log.AddProcessText(L"", 0, 1, 0, 0, 0, -1);
    EXPECT_STREQ(L"b\n", Text().GetString());
    // The numbers after the colour switch bold, italic and underline: 1, 1, 0 gives the first two,
    // as the effects below confirm.
    m_log.AddProcessText(L"Bold", RGB(200, 0, 0), 1, 1, 0, 0, -1);
    EXPECT_STREQ(L"b\nBold", Text().GetString());
    CHARFORMAT format = {};
    format.cbSize = sizeof format;
    // "b" and its line break take positions 0 and 1, so 3 to 4 selects the o of "Bold".
    m_log.SetSel(3, 4);
    m_log.GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    EXPECT_TRUE(format.dwEffects & CFE_ITALIC);
    EXPECT_FALSE(format.dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(RGB(200, 0, 0), format.crTextColor);
    EXPECT_STREQ(L"Tahoma", format.szFaceName);
    m_log.AddProcessText(NULL, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(L"", Text().GetString());
}

}  // namespace
