// Group boxes: the frame styles from the template, the caption gap, alignment and
// style rules, default colours and the disabled look.
#include <CZuGroupBox.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

// Three clearly different colours, so that a pixel or a count of pixels tells which part of the
// box was drawn there.
const COLORREF kOne = RGB(200, 0, 0), kTwo = RGB(0, 0, 200), kCaption = RGB(0, 150, 0);

class GroupBoxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // parent for its child window.
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, NULL,
                                      NULL));
    }
    // Returns void because the ASSERT macros leave the function with a bare return. The style bits
    // are given at creation, so they are already on the window when SubclassWindow attaches the
    // box and the tests can check what it took from them.
    void Attach(CZuGroupBox& box, const wchar_t* caption, DWORD style = 0) {
        HWND hwnd = CreateWindowExW(0, L"Button", caption, WS_CHILD | WS_VISIBLE | BS_GROUPBOX | style, 10, 10, 200,
                                    100, m_parent.m_hWnd, (HMENU)40, NULL, NULL);
        ASSERT_TRUE(hwnd);
        ASSERT_TRUE(box.SubclassWindow(hwnd));
        box.SetBoxColors(kOne, kTwo, false);
        box.SetTextColor(kCaption, false);
        // With lines one pixel thick the tests can name the exact row or column of each line.
        box.SetLineThickness(1, false);
    }
    CWnd m_parent;
};

}  // namespace

TEST_F(GroupBoxFixture, SingleFrameLeavesTheGapOfThePaddedCaption) {
    CZuGroupBox box;
    Attach(box, L"Options");
    EXPECT_EQ(ZUGROUPBOX_SINGLE, box.GetLineStyle());
    Surface s(200, 100);
    box.DoPaint(s.DC());
    CSize h0 = s.DC()->GetTextExtent(CString(L" Options "));
    // The top line runs through the middle of the caption's height: a text 16 pixels high puts it
    // at row 7.
    const int y = h0.cy / 2 - 1;
    // The surface is 200 by 100, so its last column is 199 and its last row 99. A frame drawn one
    // pixel too far would miss these points.
    EXPECT_EQ(kOne, s.At(0, 50)) << "left";
    EXPECT_EQ(kOne, s.At(199, 50)) << "right, inside the control";
    EXPECT_EQ(kOne, s.At(100, 99)) << "bottom, inside the control";
    EXPECT_EQ(kOne, s.At(4, y));
    EXPECT_EQ(kOne, s.At(195, y));
    EXPECT_EQ(0, s.Count(kTwo));
    // The top line stops at the padded caption: from 8 to 8 + its width.
    EXPECT_EQ(kOne, s.At(7, y));
    // For a padded caption 50 pixels wide the gap runs from 8 to 58: columns 9 and 56 must be free
    // of the line, and 59 must carry it again. The columns right at the ends are not tested. The
    // check is for "not the line colour" because a letter may cover the pixel.
    EXPECT_NE(kOne, s.At(9, y));
    EXPECT_NE(kOne, s.At(8 + h0.cx - 2, y));
    EXPECT_EQ(kOne, s.At(8 + h0.cx + 1, y));
    EXPECT_GT(s.Count(kCaption), 0);
}

TEST_F(GroupBoxFixture, FlatTemplateStyleIsEtchedAndOtherStylesDraw) {
    CZuGroupBox box;
    Attach(box, L"", BS_FLAT);
    EXPECT_EQ(ZUGROUPBOX_ETCHED, box.GetLineStyle());
    Surface etched(200, 100);
    box.DoPaint(etched.DC());
    // An etched frame is two lines side by side, the second one pixel to the right of and below
    // the first. That is why the first colour is at columns 0 and 198, the second at 1 and 199,
    // and the bottom row belongs to the second.
    EXPECT_EQ(kOne, etched.At(0, 50));
    EXPECT_EQ(kTwo, etched.At(1, 50));
    EXPECT_EQ(kOne, etched.At(198, 50));
    EXPECT_EQ(kTwo, etched.At(199, 50));
    EXPECT_EQ(kTwo, etched.At(100, 99));

    box.SetLineStyle(ZUGROUPBOX_FILLED);
    box.SetBackgroundColor(RGB(9, 9, 9));
    Surface filled(200, 100);
    box.DoPaint(filled.DC());
    // The box has no caption, so all 20000 pixels must have the background colour.
    EXPECT_EQ(200 * 100, filled.Count(RGB(9, 9, 9)));

    // The style was ZUGROUPBOX_FILLED before this call, so a value out of range selects
    // ZUGROUPBOX_ETCHED and does not keep the old one.
    box.SetLineStyle(7);
    EXPECT_EQ(ZUGROUPBOX_ETCHED, box.GetLineStyle());
    box.SetTextAlign(5);
    EXPECT_EQ(ZUGROUPBOX_LEFT, box.GetTextAlign());
    box.SetTextAlign(ZUGROUPBOX_CENTER);
    EXPECT_EQ(ZUGROUPBOX_CENTER, box.GetTextAlign());
}

TEST_F(GroupBoxFixture, ColoursDefaultsAndTheDisabledLook) {
    CZuGroupBox box;
    Attach(box, L"Caption", BS_CENTER);
    EXPECT_EQ(ZUGROUPBOX_CENTER, box.GetTextAlign());
    // A colour of 0 stands for the default, so black cannot be chosen this way. The second colour
    // shows that each is resolved by itself.
    box.SetBoxColors(0, RGB(255, 0, 0), false);
    COLORREF c1, c2;
    box.GetBoxColors(c1, c2);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), c1);
    EXPECT_EQ(RGB(255, 0, 0), c2);

    box.SetBoxColors(kOne, kTwo, false);
    // Disabling must override the colours set just above: neither the frame nor the caption may
    // keep a single pixel of them.
    box.EnableWindow(FALSE);
    Surface s(200, 100);
    box.DoPaint(s.DC());
    EXPECT_EQ(0, s.Count(kOne));
    EXPECT_EQ(0, s.Count(kCaption));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), s.At(0, 50));

    // The text is checked in both directions: a change made through the window must reach GetText,
    // and one made through SetText must reach the window.
    box.SetWindowText(L"Renamed");
    EXPECT_EQ(CString(L"Renamed"), box.GetText());
    box.SetText(L"Again", false);
    CString window;
    box.GetWindowText(window);
    EXPECT_EQ(CString(L"Again"), window);
}
