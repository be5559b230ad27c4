// Self-painted check boxes: the parent areas they have repainted, clicks and the
// keyboard rule, painting of the box image and caption, class-wide defaults and the
// GDI objects a box leaves behind.
#include <ZuCheckBox.h>
#include <gtest/gtest.h>
#include "ControlParent.h"
#include "TestSupport.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises a check box that draws its own image and caption, using real child windows inside a
// framed parent. The fixture builds checked and unchecked pictures, and Attach subclasses a system
// button onto a ZuCheckBox. Tests then read the parent's pending repaint area, send clicks, pass
// key messages to PreTranslateMessage or paint onto a Surface and compare pixels. The default
// image list and text colour are static members that a box picks up when it is constructed, so
// TearDown resets them for the next test.
const COLORREF kMarker = RGB(0xAB, 0xCD, 0xEF);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kCheckedColour = RGB(10, 200, 30);
const COLORREF kUncheckedColour = RGB(200, 10, 30);
const int kCtrlId = 77;

// A 16 x 16 screen bitmap of one colour with a magenta pixel at (5, 5).
void MakeBoxBitmap(CBitmap& bitmap, COLORREF colour) {
    // The bitmap is made to match the screen DC, because one made to match a fresh memory DC would
    // be monochrome.
    CClientDC screen(NULL);
    bitmap.CreateCompatibleBitmap(&screen, 16, 16);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 16, 16, colour);
    dc.SetPixel(5, 5, kMagenta);
    // A bitmap can be selected into one DC at a time, so it is released here before others use it.
    dc.SelectObject(old);
}

// An icon of one colour whose mask leaves (5, 5) transparent.
HICON MakeBoxIcon(COLORREF colour) {
    CBitmap image;
    MakeBoxBitmap(image, colour);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap* old = dc.SelectObject(&image);
    // A transparent icon pixel has to be black in the colour image. The image is combined with the
    // background by XOR, so a magenta pixel would tint what lies behind.
    dc.SetPixel(5, 5, RGB(0, 0, 0));
    dc.SelectObject(old);
    BYTE maskBits[16 * 2] = {0};  // one-bit rows of 16 pixels: 1 = transparent
    // Each row takes two bytes, so row 5 starts at byte 10. The leftmost pixel is the highest bit,
    // 0x80, and five steps to the right give 0x04.
    maskBits[5 * 2] = 0x04;       // pixel 5 of row 5
    CBitmap mask;
    mask.CreateBitmap(16, 16, 1, 1, maskBits);
    ICONINFO info = {TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)image.GetSafeHandle()};
    // The icon gets its own copies of both bitmaps, so the local ones may go. The caller has to
    // destroy the icon.
    return CreateIconIndirect(&info);
}


class CheckBoxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A parent with a caption and border: its client origin is not its window origin.
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 240, NULL,
                                      NULL));
        MakeBoxBitmap(m_checked, kCheckedColour);
        MakeBoxBitmap(m_unchecked, kUncheckedColour);
    }
    void TearDown() override {
        // A test may leave the pointer aimed at its own local list, which is gone by now, so it is
        // cleared before another box is constructed.
        ZuCheckBox::m_ClassImageList = NULL;
        ZuCheckBox::m_ClassTextDarkColor = 0;
    }
    void Attach(ZuCheckBox& box, const wchar_t* caption = L"Box", int width = 120) {
        // The box covers (40, 30) to (160, 50) of the parent's client area at the default width;
        // the repaint rectangles are worked out from this.
        HWND hwnd = CreateWindowExW(0, L"Button", caption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 40, 30, width,
                                    20, m_parent.m_hWnd, (HMENU)(INT_PTR)kCtrlId, NULL, NULL);
        ASSERT_TRUE(hwnd);
        ASSERT_TRUE(box.SubclassWindow(hwnd));
    }
    // The parent's pending repaint after the action, starting from none.
    CRect ParentUpdate(const std::function<void()>& action) {
        // Validating first removes repaints left over from creating or changing the box, so that
        // the result belongs to the action alone. No messages are pumped, so the new area stays
        // pending until it is read.
        m_parent.ValidateRect(NULL);
        action();
        CRect update;
        m_parent.GetUpdateRect(&update, FALSE);
        return update;
    }
    BOOL Key(ZuCheckBox& box, UINT message, WPARAM key) {
        // The message is built by hand because no message loop runs here to call
        // PreTranslateMessage.
        MSG msg = {box.m_hWnd, message, key, 0, 0, {0, 0}};
        return box.PreTranslateMessage(&msg);
    }
    ControlParent m_parent;
    CBitmap m_checked, m_unchecked;
};

}  // namespace

TEST_F(CheckBoxFixture, CheckStateAndTheParentAreasItHasRepainted) {
    ZuCheckBox box;
    Attach(box);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, box.GetStyle() & BS_OWNERDRAW);
    EXPECT_EQ(0, box.GetCheck());
    // Positive values are stored as 1 and the rest as 0: 5 reads back as 1, and -1 as 0.
    struct Case {
        int value, state;
    } cases[] = {{5, 1}, {0, 0}, {1, 1}, {-1, 0}};
    for (const Case& c : cases) {
        // The box column with the 3-pixel margin above and to the left.
        EXPECT_EQ(CRect(37, 27, 57, 47), ParentUpdate([&] { box.SetCheck(c.value); })) << c.value;
        EXPECT_EQ(c.state, box.GetCheck()) << c.value;
    }
    // The whole box is repainted here, not just its image column: 40 + 120 gives the right edge
    // 160 and 30 + 20 the bottom edge 50, with the 3-pixel margin again at the left and top.
    EXPECT_EQ(CRect(37, 27, 160, 50), ParentUpdate([&] { box.InvalidateAll(); }));
    EXPECT_EQ(CRect(37, 27, 160, 50), ParentUpdate([&] { box.EnableWindow(FALSE); }));
    EXPECT_FALSE(box.IsWindowEnabled());
}

TEST_F(CheckBoxFixture, ClicksToggleOrAlwaysCheckAndNotifyOnRelease) {
    ZuCheckBox box;
    Attach(box);
    // The press message is a parameter because the second press of a double click arrives as
    // WM_LBUTTONDBLCLK. It has to toggle like a normal press, or fast clicking would lose a
    // change.
    auto click = [&](UINT down) {
        box.SendMessage(down, MK_LBUTTON, MAKELPARAM(5, 5));
        box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    click(WM_LBUTTONDOWN);
    EXPECT_EQ(1, box.GetCheck());
    EXPECT_EQ(box.m_hWnd, ::GetFocus());
    click(WM_LBUTTONDBLCLK);
    EXPECT_EQ(0, box.GetCheck());
    box.m_bRadio = 1;
    click(WM_LBUTTONDOWN);
    click(WM_LBUTTONDOWN);
    EXPECT_EQ(1, box.GetCheck()) << "radio style only checks";
    // The default processing also reports BN_DOUBLECLICKED for the double click.
    int clicks = (int)std::count_if(m_parent.commands.begin(), m_parent.commands.end(),
                                    [](const MSG& m) { return m.wParam == MAKEWPARAM(kCtrlId, BN_CLICKED); });
    EXPECT_GE(clicks, 3);
    // Both notification codes carry the control id in the low word of wParam, so this holds for
    // the double-click reports too.
    for (const MSG& m : m_parent.commands) EXPECT_EQ(kCtrlId, LOWORD(m.wParam));
}

TEST_F(CheckBoxFixture, KeyboardTogglesSilentlyAndSwallowsOtherKeys) {
    ZuCheckBox box;
    Attach(box);
    box.m_bRadio = 1;  // the keyboard ignores it
    box.SetFocus();
    // The rows build on each other. From 0, space gives 1, return gives 0 and space gives 1 again;
    // the remaining keys leave it at 1. Tab is the one key here that is not swallowed, so dialog
    // navigation can still use it.
    struct Case {
        WPARAM key;
        BOOL handled;
        int checkAfter;
    } cases[] = {{VK_SPACE, TRUE, 1},  {VK_RETURN, TRUE, 0}, {VK_SPACE, TRUE, 1}, {VK_ESCAPE, TRUE, 1},
                 {VK_LEFT, TRUE, 1},   {VK_DOWN, TRUE, 1},   {'A', TRUE, 1},      {VK_TAB, FALSE, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.handled, Key(box, WM_KEYDOWN, c.key)) << c.key;
        EXPECT_EQ(c.checkAfter, box.GetCheck()) << c.key;
    }
    EXPECT_FALSE(Key(box, WM_CHAR, L' ')) << "only key presses are ruled";
    EXPECT_EQ(1, box.GetCheck());
    // A change made by key sends the parent no WM_COMMAND, unlike a click, so a parent that needs
    // the state has to ask for it.
    EXPECT_TRUE(m_parent.commands.empty());
}

TEST_F(CheckBoxFixture, PaintsBoxImageAndCaptionOverTheBackground) {
    const COLORREF text = RGB(1, 2, 3), grey = RGB(4, 5, 6);
    // Both forms of SetIcons go through the same pixel checks, since transparency comes from the
    // magenta colour for bitmaps and from the mask for icons.
    for (bool icons : {false, true}) {
        ZuCheckBox box;
        Attach(box, L"WW");
        box.SetTextColor(text, grey);
        if (icons) {
            HICON on = MakeBoxIcon(kCheckedColour), off = MakeBoxIcon(kUncheckedColour);
            ASSERT_TRUE(box.SetIcons(on, off));
            DestroyIcon(on);
            DestroyIcon(off);
        } else {
            CBitmap on, off;
            MakeBoxBitmap(on, kCheckedColour);
            MakeBoxBitmap(off, kUncheckedColour);
            ASSERT_TRUE(box.SetIcons(&on, &off));
        }  // the list holds copies: the originals are gone now
        const char* kind = icons ? "icons" : "bitmaps";

        box.SetCheck(1);
        Surface checked(120, 20);
        box.Paint(checked.DC());
        // The 16 x 16 image is drawn at (3, 1), so its last pixel is (18, 16) and its transparent
        // pixel (5, 5) lands on (8, 6).
        EXPECT_EQ(kCheckedColour, checked.At(3, 1)) << kind;
        EXPECT_EQ(kCheckedColour, checked.At(18, 16)) << kind;
        EXPECT_EQ(kMarker, checked.At(8, 6)) << kind << ": the mask pixel stays transparent";
        EXPECT_EQ(kMarker, checked.At(19, 17)) << kind;
        EXPECT_EQ(kMarker, checked.At(119, 19)) << kind << ": no background";
        CRect enabledText = checked.Bounds(text);
        ASSERT_FALSE(enabledText.IsRectEmpty()) << kind;
        EXPECT_GE(enabledText.left, 20) << kind;
        EXPECT_GE(enabledText.top, 3) << kind;

        box.SetCheck(0);
        box.EnableWindow(FALSE);
        Surface unchecked(120, 20);
        box.Paint(unchecked.DC());
        EXPECT_EQ(kUncheckedColour, unchecked.At(3, 1)) << kind;
        EXPECT_TRUE(unchecked.Bounds(text).IsRectEmpty()) << kind;
        CRect disabledText = unchecked.Bounds(grey);
        // Comparing with the enabled caption's position keeps the check independent of the font.
        EXPECT_EQ(enabledText.left + 1, disabledText.left) << kind << ": one pixel right";
        EXPECT_EQ(enabledText.top + 1, disabledText.top) << kind << ": and one down";
    }
}

TEST_F(CheckBoxFixture, CaptionIsCutAt127Characters) {
    const COLORREF text = RGB(1, 2, 3);
    // Narrow letters fill the 127 places that are kept and wide ones follow, so even one extra
    // letter would push the right edge out noticeably.
    std::wstring caption = std::wstring(127, L'x') + std::wstring(73, L'M');
    ZuCheckBox box;
    // The box is 2000 pixels wide so that its own edge does not do the cutting.
    Attach(box, caption.c_str(), 2000);
    box.SetTextColor(text, text);
    Surface surface(2000, 20);
    box.Paint(surface.DC());
    CSize shown = surface.DC()->GetTextExtent(CString(caption.substr(0, 127).c_str()));
    CRect drawn = surface.Bounds(text);
    // The caption starts at column 20, so the ink may not pass 20 plus the measured width. The
    // lower bound, 8 pixels less, shows that the kept text is not cut short either.
    EXPECT_LE(drawn.right, 20 + shown.cx);
    EXPECT_GT(drawn.right, 20 + shown.cx - 8);
}

TEST_F(CheckBoxFixture, FontQueryPrefersTheParentsAnswer) {
    ZuCheckBox box;
    Attach(box);
    CFont own, parents;
    own.CreatePointFont(90, L"Tahoma");
    parents.CreatePointFont(140, L"Tahoma");
    box.SetFont(&own, FALSE);
    ASSERT_NE(nullptr, box.GetFontEx());
    // Handles are compared here because the wrapper returned for the window's font need not be the
    // same object as own.
    EXPECT_EQ(own.GetSafeHandle(), box.GetFontEx()->GetSafeHandle());
    m_parent.fontAnswer = &parents;
    EXPECT_EQ(&parents, box.GetFontEx());
}

TEST_F(CheckBoxFixture, ClassDefaultsAreTakenAtConstruction) {
    CImageList classList;
    ASSERT_TRUE(classList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2));
    classList.Add(&m_checked, kMagenta);
    classList.Add(&m_unchecked, kMagenta);
    ZuCheckBox::m_ClassImageList = &classList;
    ZuCheckBox::m_ClassTextDarkColor = RGB(9, 8, 7);
    {
        // This box is constructed while both defaults are set and keeps them. The defaults change
        // before the next box is constructed, so the two must differ.
        ZuCheckBox early;
        ZuCheckBox::m_ClassTextDarkColor = RGB(1, 1, 1);
        ZuCheckBox::m_ClassImageList = NULL;
        ZuCheckBox late;
        EXPECT_EQ(&classList, early.m_pImageList);
        EXPECT_EQ(RGB(9, 8, 7), early.m_crText);
        EXPECT_EQ(nullptr, late.m_pImageList);
        EXPECT_EQ(RGB(1, 1, 1), late.m_crText);
        Attach(late);
        Surface surface(40, 20);
        late.Paint(surface.DC());  // no image list at all: the caption alone
        EXPECT_EQ(kMarker, surface.At(3, 1));
        // The default points at the list again before the boxes are destroyed at the brace, and
        // one of them is still using that list.
        ZuCheckBox::m_ClassImageList = &classList;
    }
    EXPECT_EQ(2, classList.GetImageCount()) << "a box never deletes the class list";
}

TEST_F(CheckBoxFixture, ReplacingImagesAndDestroyingBoxesLeavesNoGdiObjects) {
    // The icons are made once outside the cycle, so both counts include them; they are destroyed
    // only after the comparison.
    HICON on = MakeBoxIcon(kCheckedColour), off = MakeBoxIcon(kUncheckedColour);
    auto cycle = [&] {
        ZuCheckBox box;
        Attach(box);
        box.SetIcons(&m_checked, &m_unchecked);
        // Bitmaps, icons and bitmaps again make each call after the first replace a list that the
        // box built itself.
        box.SetIcons(on, off);
        box.SetIcons(&m_checked, &m_unchecked);
        box.SetCheck(1);
        Surface surface(120, 20);
        box.Paint(surface.DC());
        // This delivers a pending WM_PAINT at once, so painting through the window is part of the
        // cycle as well as the direct call.
        box.UpdateWindow();
    };
    // The first round lets objects that are created once and kept come into being before the count
    // is taken.
    cycle();
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    int before = LiveGdiObjects();
    for (int i = 0; i < 20; ++i) cycle();
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(before, LiveGdiObjects());
    DestroyIcon(on);
    DestroyIcon(off);
}
