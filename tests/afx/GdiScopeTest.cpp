// The scoped device-context guards: each undoes exactly its own change, nested
// guards unwind in order, and a null DC or object changes nothing.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

// Each test changes a memory DC through guards in an inner block and checks the DC again once that
// block has closed. The state a guard found on construction is what its destructor must put back,
// so nesting relies on C++ destroying locals in reverse order. Selections, colours and modes are
// checked by reading the DC, clips by filling the whole surface and seeing which pixels changed,
// and leaks by counting live GDI objects. Guards given a null DC or object must get through both
// construction and destruction.
TEST(GdiScope, SelectionsComeBackInReverseOrder) {
    Surface surface(8, 8);
    CDC* dc = surface.DC();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ start = dc->GetCurrentPen()->m_hObject;
    {
        CSelectGuard outer(dc, &red);
        EXPECT_TRUE(outer.IsSelected());
        EXPECT_EQ(dc->GetCurrentPen()->m_hObject, red.m_hObject);
        {
            CSelectGuard inner(dc, &blue);
            EXPECT_EQ(dc->GetCurrentPen()->m_hObject, blue.m_hObject);
        }
        EXPECT_EQ(dc->GetCurrentPen()->m_hObject, red.m_hObject);
    }
    EXPECT_EQ(dc->GetCurrentPen()->m_hObject, start);
    // Both objects can be deleted now: neither is selected any more.
    EXPECT_TRUE(red.DeleteObject());
    EXPECT_TRUE(blue.DeleteObject());
}

TEST(GdiScope, NullObjectsAndNullDCsChangeNothing) {
    Surface surface(8, 8);
    CDC* dc = surface.DC();
    HGDIOBJ start = dc->GetCurrentBrush()->m_hObject;
    {
        // The cast picks the wrapper-pointer constructor; the next guard takes a raw handle.
        CSelectGuard none(dc, (CGdiObject*)nullptr);
        EXPECT_FALSE(none.IsSelected());
        CSelectGuard noDC(nullptr, ::GetStockObject(BLACK_BRUSH));
        EXPECT_FALSE(noDC.IsSelected());
        CTextColorGuard noColour(dc, CLR_INVALID);
        CBkColorGuard noDCColour(nullptr, RGB(1, 2, 3));
        CBkModeGuard noDCMode(nullptr, TRANSPARENT);
        CClipGuard noDCClip(nullptr, CRect(0, 0, 1, 1));
        CSaveDCGuard noDCSave(nullptr);
    }
    EXPECT_EQ(dc->GetCurrentBrush()->m_hObject, start);
}

TEST(GdiScope, ColoursAndModesComeBack) {
    Surface surface(8, 8);
    CDC* dc = surface.DC();
    // These colours differ from GDI's default black on white, so a guard that only reset the
    // defaults would fail.
    dc->SetTextColor(RGB(1, 1, 1));
    dc->SetBkColor(RGB(2, 2, 2));
    dc->SetBkMode(OPAQUE);
    {
        CTextColorGuard text(dc, RGB(9, 9, 9));
        CBkColorGuard back(dc, RGB(8, 8, 8));
        CBkModeGuard mode(dc, TRANSPARENT);
        EXPECT_EQ(dc->GetTextColor(), RGB(9, 9, 9));
        EXPECT_EQ(dc->GetBkColor(), RGB(8, 8, 8));
        EXPECT_EQ(dc->GetBkMode(), TRANSPARENT);
    }
    EXPECT_EQ(dc->GetTextColor(), RGB(1, 1, 1));
    EXPECT_EQ(dc->GetBkColor(), RGB(2, 2, 2));
    EXPECT_EQ(dc->GetBkMode(), OPAQUE);
}

TEST(GdiScope, ClipNarrowsAndTheFormerClipComesBack) {
    Surface surface(16, 16, RGB(0, 0, 0));
    CDC* dc = surface.DC();
    const COLORREF white = RGB(255, 255, 255);
    {
        CClipGuard clip(dc, CRect(2, 2, 6, 6));
        dc->FillSolidRect(0, 0, 16, 16, white);
    }
    // Right and bottom are exclusive: pixels 2 to 5 each way, 4 * 4 = 16.
    EXPECT_EQ(surface.Count(white), 16);
    EXPECT_EQ(surface.Bounds(white), CRect(2, 2, 6, 6));
    // No clip before: everything is drawable again.
    dc->FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0));
    EXPECT_EQ(surface.Count(white), 0);

    // A clip of the DC's own survives a nested narrowing, also by region.
    CRgn own;
    own.CreateRectRgn(0, 0, 8, 8);
    // The DC keeps a copy of the region, so own remains this test's to delete.
    dc->SelectClipRgn(&own);
    {
        CRgn inner;
        inner.CreateRectRgn(4, 4, 16, 16);
        // The 0..8 clip and the 4..16 region overlap in 4..8, the only part the fill can reach.
        CClipGuard clip(dc, &inner, RGN_AND);
        dc->FillSolidRect(0, 0, 16, 16, white);
    }
    EXPECT_EQ(surface.Bounds(white), CRect(4, 4, 8, 8));
    dc->FillSolidRect(0, 0, 16, 16, white);
    // Reaching 0..8 and no further shows that the outer clip was restored, not just removed.
    EXPECT_EQ(surface.Bounds(white), CRect(0, 0, 8, 8));
    dc->SelectClipRgn(nullptr);
}

TEST(GdiScope, SavedStateComesBackAndGuardsLoseNoObject) {
    Surface surface(8, 8);
    CDC* dc = surface.DC();
    int before = 0;
    for (int i = 0; i < 50; ++i) {
        // Read at the top of the second round, when the first round's objects are already gone.
        // The remaining 49 rounds must not raise the count.
        if (i == 1) before = LiveGdiObjects();  // after the platform's first-use caches
        // The order of declaration matters: the clip and the selection are undone first, then the
        // font is deleted while no longer selected, and the saved DC state comes back last, taking
        // the viewport origin with it.
        CSaveDCGuard saved(dc);
        CFont font;
        font.CreatePointFont(90, L"Tahoma");
        CSelectGuard selected(dc, &font);
        CClipGuard clip(dc, CRect(1, 1, 3, 3));
        dc->SetViewportOrg(3, 4);
    }
    // Guards against a count that was never taken, which would make the comparison below
    // meaningless.
    ASSERT_NE(before, 0);
    EXPECT_EQ(dc->GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(LiveGdiObjects(), before);
}
