// Device contexts and GDI objects: ownership and release of handles, selection
// returning the previous object, the drawing helpers (read back from memory DCs),
// point-size fonts and regions.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

// A memory DC with a 32-bit bitmap of its own selected.
struct Canvas {
    // Declared before the bitmap so that it is destroyed after it. The destructor body runs before
    // either and deselects the bitmap, which GDI would otherwise refuse to delete.
    CDC dc;
    CBitmap bitmap;
    // Points to a temporary wrapper for the DC's initial bitmap. CGdiObject::DeleteTempMap
    // destroys such wrappers, so it must not be called while a Canvas is alive.
    CBitmap* old = nullptr;
    Canvas(int cx, int cy, COLORREF fill) {
        dc.CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the rows run top-down.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // The bitmap wrapper takes ownership of the section, and the pixel memory goes with it.
        // The bits pointer is only there because the call fills it in; pixels are read through the
        // DC.
        bitmap.Attach(CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, cx, cy, fill);
    }
    ~Canvas() { dc.SelectObject(old); }
};

// One round of work for the leak test: it creates a pen, brush, font, region, bitmap and screen DC
// and leaves their release to the destructors. The former objects must be selected back before the
// function ends, because the locals are destroyed before the canvas and would otherwise still be
// selected when deleted.
void DrawEverything() {
    Canvas canvas(64, 64, RGB(255, 255, 255));
    CDC& dc = canvas.dc;
    CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    CFont font;
    font.CreatePointFont(100, L"Tahoma");
    CRgn rgn;
    rgn.CreateEllipticRgn(0, 0, 20, 20);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CFont* oldFont = dc.SelectObject(&font);
    dc.Rectangle(2, 2, 30, 30);
    dc.TextOut(1, 1, CString(L"text"));
    dc.FillRgn(&rgn, &brush);
    // The pointer to the stock brush's predecessor is not kept: oldBrush, from the first
    // selection, is the one to put back.
    dc.SelectStockObject(NULL_BRUSH);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    // A null window gives the DC of the whole screen. A bitmap compatible with it has the screen's
    // colour format, whatever is selected in the memory DC.
    CClientDC screen(NULL);
    CBitmap compatible;
    compatible.CreateCompatibleBitmap(&screen, 8, 8);
}

// The count is taken after a warm-up round and with the temporary wrapper maps emptied, and the
// second count is taken in the same state. A single handle lost per round would show up as a
// difference of 20.
TEST(GdiObjects, WrappersReleaseWhatTheyCreate) {
    DrawEverything();  // first use may cache fonts and stock objects
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    int before = LiveGdiObjects();
    for (int i = 0; i < 20; ++i) DrawEverything();
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    EXPECT_EQ(LiveGdiObjects(), before);
}

// Follows one brush handle through two wrappers. The first gives it up with Detach and must leave
// it alive; the second still holds it when destroyed and must delete it.
TEST(GdiObjects, AttachDetachAndTheDestructor) {
    int before = LiveGdiObjects();
    HBRUSH hbr = CreateSolidBrush(RGB(9, 9, 9));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(hbr));
        EXPECT_EQ(CGdiObject::FromHandle(hbr), &brush);  // attached: the permanent wrapper
        EXPECT_EQ(brush.GetSafeHandle(), (HGDIOBJ)hbr);
        // A refused Attach must leave the wrapper as it was, which the Detach below confirms by
        // returning the same handle.
        EXPECT_FALSE(brush.Attach(hbr));  // already holds one
        EXPECT_EQ(brush.Detach(), (HGDIOBJ)hbr);
        EXPECT_EQ(brush.m_hObject, (HGDIOBJ)NULL);
    }
    EXPECT_EQ(GetObjectType(hbr), (DWORD)OBJ_BRUSH);  // detached: left alive
    {
        CBrush brush;
        brush.Attach(hbr);
    }
    EXPECT_EQ(GetObjectType(hbr), 0u);  // attached at destruction: deleted
    EXPECT_EQ(LiveGdiObjects(), before);
}

// FromHandle has to ask GDI for the type of a handle it has no wrapper for and create the matching
// class, since the caller passes only an HGDIOBJ.
TEST(GdiObjects, TemporaryWrappersMatchTheKindOfObject) {
    struct Case {
        HGDIOBJ handle;
        CRuntimeClass* cls;
    } cases[] = {
        {GetStockObject(BLACK_PEN), RUNTIME_CLASS(CPen)},
        {GetStockObject(WHITE_BRUSH), RUNTIME_CLASS(CBrush)},
        {GetStockObject(DEFAULT_GUI_FONT), RUNTIME_CLASS(CFont)},
        {GetStockObject(DEFAULT_PALETTE), RUNTIME_CLASS(CPalette)},
    };
    for (const Case& c : cases) {
        CGdiObject* p = CGdiObject::FromHandle(c.handle);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsKindOf(c.cls)) << c.cls->m_lpszClassName;
        EXPECT_EQ(p->m_hObject, c.handle);
        // A second lookup finds the wrapper in the temporary map instead of making another.
        EXPECT_EQ(CGdiObject::FromHandle(c.handle), p);
    }
    // Pointers obtained from FromHandle above are invalid after this call.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), (DWORD)OBJ_PEN);  // wrappers gone, objects not
}

TEST(GdiDC, SelectObjectReturnsThePreviousObject) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    // Read straight from GDI before anything is selected, so the wrapper's answer is checked
    // against an independent value.
    HBITMAP original = (HBITMAP)GetCurrentObject(dc.m_hDC, OBJ_BITMAP);
    CBitmap bitmap;
    CClientDC screen(NULL);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 4));
    CBitmap* old = dc.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->IsKindOf(RUNTIME_CLASS(CBitmap)));
    // The first bitmap was made by the system, so its wrapper is a temporary one. The test's own
    // bitmap has a permanent wrapper, and the calls below must return that very object.
    EXPECT_EQ(old->m_hObject, (HGDIOBJ)original);
    EXPECT_EQ(dc.GetCurrentBitmap(), &bitmap);
    // Besides the check, this frees the test's bitmap from the DC before both are destroyed.
    EXPECT_EQ(dc.SelectObject(old), &bitmap);
    EXPECT_EQ(dc.SelectObject((CPen*)NULL), nullptr);  // nothing to select, nothing changes
    CRgn region;
    region.CreateRectRgn(0, 0, 2, 2);
    // Selecting a region returns the kind of the region as an int, not a former object, because
    // the DC takes a copy.
    EXPECT_EQ(dc.SelectObject(&region), SIMPLEREGION);
    // Kept apart because DeleteDC clears the member, and the raw handle is needed to ask GDI
    // whether the DC is really gone.
    HDC hDC = dc.m_hDC;
    EXPECT_EQ(CDC::FromHandle(hDC), &dc);
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(dc.m_hDC, (HDC)NULL);
    EXPECT_EQ(GetObjectType(hDC), 0u);
}

// The DC is created through the API, so the test owns it. Emptying the map destroys the wrapper
// only, and DeleteDC at the end is the test's own duty.
TEST(GdiDC, ForeignDCGetsATemporaryWrapperThatDoesNotDeleteIt) {
    HDC hDC = CreateCompatibleDC(NULL);
    CDC* temp = CDC::FromHandle(hDC);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hDC, hDC);
    EXPECT_EQ(temp->m_hAttribDC, hDC);
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(hDC), (DWORD)OBJ_MEMDC);
    DeleteDC(hDC);
}

TEST(GdiDC, WindowDCsAreReleased) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"dc", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    {
        CClientDC warmClient(&wnd);  // the system caches a DC of each kind on first use
        CWindowDC warmWhole(&wnd);
    }
    int before = LiveGdiObjects();
    // Both DCs are released at the end of each round, so 30 rounds leave the count where it was
    // after the warm-up.
    for (int i = 0; i < 30; ++i) {
        CClientDC client(&wnd);
        CWindowDC whole(&wnd);
        EXPECT_NE(client.m_hDC, (HDC)NULL);
        EXPECT_NE(whole.m_hDC, (HDC)NULL);
        client.FillSolidRect(0, 0, 5, 5, RGB(1, 1, 1));
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GdiDraw, SolidRectanglesFramesAndEdgesLandWhereExpected) {
    Canvas canvas(40, 40, RGB(255, 255, 255));
    CDC& dc = canvas.dc;
    dc.FillSolidRect(CRect(2, 2, 10, 10), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(9, 9), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));  // right and bottom are exclusive
    EXPECT_EQ(dc.GetBkColor(), RGB(10, 20, 30));  // the fill colour stays the background colour

    // The top and left edges stop one pixel short: the top runs from x 20 to 28, and column 29 has
    // the second colour for its full height.
    dc.Draw3dRect(CRect(20, 20, 30, 30), RGB(200, 0, 0), RGB(0, 0, 200));
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(200, 0, 0));  // top left
    EXPECT_EQ(dc.GetPixel(28, 20), RGB(200, 0, 0));  // top edge
    EXPECT_EQ(dc.GetPixel(29, 20), RGB(0, 0, 200));  // top right belongs to the right edge
    EXPECT_EQ(dc.GetPixel(20, 29), RGB(0, 0, 200));  // bottom edge
    EXPECT_EQ(dc.GetPixel(25, 25), RGB(255, 255, 255));

    CBrush frame(RGB(0, 150, 0));
    // The frame is one pixel thick inside the rectangle, so (12, 0) and (17, 5) are its corners
    // and (14, 3) is untouched.
    dc.FrameRect(CRect(12, 0, 18, 6), &frame);
    EXPECT_EQ(dc.GetPixel(12, 0), RGB(0, 150, 0));
    EXPECT_EQ(dc.GetPixel(17, 5), RGB(0, 150, 0));
    EXPECT_EQ(dc.GetPixel(14, 3), RGB(255, 255, 255));
}

TEST(GdiDraw, SavedStateComesBack) {
    Canvas canvas(8, 8, RGB(0, 0, 0));
    CDC& dc = canvas.dc;
    dc.SetTextColor(RGB(1, 1, 1));
    dc.SetBkMode(OPAQUE);
    int saved = dc.SaveDC();
    ASSERT_NE(saved, 0);
    // The setters return the former value, which proves what was in force when the state was
    // saved.
    EXPECT_EQ(dc.SetTextColor(RGB(2, 2, 2)), RGB(1, 1, 1));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    dc.SetViewportOrg(3, 4);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(3, 4));
    CPoint p(0, 0);
    // With the viewport origin at (3, 4) and no scaling, logical (0, 0) maps to device (3, 4).
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(3, 4));
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
}

TEST(GdiDraw, TransparentBltSkipsTheKeyColour) {
    Canvas source(4, 4, RGB(255, 0, 255));
    // Green covers columns 0 and 1; columns 2 and 3 keep the magenta key. On the red target the
    // left half must turn green and the right half stay red.
    source.dc.FillSolidRect(0, 0, 2, 4, RGB(0, 128, 0));
    Canvas target(4, 4, RGB(200, 0, 0));
    ASSERT_TRUE(target.dc.TransparentBlt(0, 0, 4, 4, &source.dc, 0, 0, 4, 4, RGB(255, 0, 255)));
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(target.dc.GetPixel(3, 3), RGB(200, 0, 0));
    Canvas copy(4, 4, RGB(0, 0, 0));
    ASSERT_TRUE(copy.dc.BitBlt(0, 0, 4, 4, &target.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.dc.GetPixel(3, 0), RGB(200, 0, 0));
    EXPECT_FALSE(copy.dc.TransparentBlt(0, 0, 4, 4, NULL, 0, 0, 4, 4, 0));  // no source: no crash
}

TEST(GdiDraw, DragRectInvertsTheFrameAndMovesIt) {
    Canvas canvas(40, 40, RGB(255, 255, 255));
    CDC& dc = canvas.dc;
    CBrush white(RGB(255, 255, 255));  // inverting with white turns white into black
    CRect first(5, 5, 20, 20), second(10, 10, 30, 30);
    // No former rectangle is passed, so only the new frame is drawn. It covers 5 to 19 each way,
    // one pixel thick, which puts (19, 12) on its right edge.
    dc.DrawDragRect(&first, CSize(1, 1), NULL, CSize(0, 0), &white);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(19, 12), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(12, 12), RGB(255, 255, 255));  // the inside is left alone
    // The former rectangle and thickness must be exactly those drawn before, since the old frame
    // is removed by inverting the same pixels again. The new frame takes columns 10 and 11, so
    // column 12 is already inside.
    dc.DrawDragRect(&second, CSize(2, 2), &first, CSize(1, 1), &white);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));  // the old frame is gone
    EXPECT_EQ(dc.GetPixel(11, 20), RGB(0, 0, 0));      // the new one is two pixels thick
    EXPECT_EQ(dc.GetPixel(12, 20), RGB(255, 255, 255));
    dc.DrawDragRect(&second, CSize(2, 2), NULL, CSize(0, 0), &white);
    EXPECT_EQ(dc.GetPixel(11, 20), RGB(255, 255, 255));  // twice is nothing
    CRect clip;
    // The frame is drawn through a clip region, which must not stay selected in the caller's DC.
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(0, 0, 40, 40));  // the clip is the caller's again
    EXPECT_NE(CDC::GetHalftoneBrush(), nullptr);
    // The brush is shared: repeated calls return the same object, so callers must not delete it.
    EXPECT_EQ(CDC::GetHalftoneBrush(), CDC::GetHalftoneBrush());
}

TEST(GdiDraw, TextExtentAndDrawTextForms) {
    Canvas canvas(100, 30, RGB(255, 255, 255));
    CDC& dc = canvas.dc;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"Tahoma"));
    CFont* old = dc.SelectObject(&font);
    CString text(L"Hello");
    CSize a = dc.GetTextExtent(text);
    CSize b = dc.GetTextExtent(L"Hello", 5);
    EXPECT_EQ(a, b);
    EXPECT_GT(a.cx, 0);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing; it widens the empty rectangle to fit the text and returns the
    // height.
    int h = dc.DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Width(), a.cx);
    EXPECT_EQ(h, calc.Height());
    CRect calc2(0, 0, 0, 0);
    // A length of -1 means the text runs up to its terminating null.
    dc.DrawText(L"Hello", -1, &calc2, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc2, calc);
    TEXTMETRIC tm;
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, a.cy);
    // The font is destroyed before the canvas, so it has to leave the DC first.
    dc.SelectObject(old);
}

// Sizes are in tenths of a point, 720 to the inch, and the result is negative to ask for character
// height. At 96 dpi, 120 gives -16, while 145 gives 19.33, rounded to -19.
TEST(GdiFont, PointFontHeightFollowsTheScreenResolution) {
    CClientDC screen(NULL);
    int dpi = screen.GetDeviceCaps(LOGPIXELSY);
    struct Case {
        int tenths;
    } cases[] = {{80}, {90}, {100}, {120}, {145}};
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, L"Tahoma"));
        LOGFONT lf;
        ASSERT_GT(font.GetLogFont(&lf), 0);
        EXPECT_EQ(lf.lfHeight, -MulDiv(c.tenths, dpi, 720)) << c.tenths;
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    }
    // In a DC with a scaled mapping the height is in its logical units.
    Canvas canvas(4, 4, 0);
    // The mode comes first because GDI ignores extents set in a fixed mode such as MM_TEXT. Two
    // window units to one viewport unit make a pixel two logical units, so 12 points at 96 dpi
    // become -32 instead of -16.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(2, 2);
    canvas.dc.SetViewportExt(1, 1);
    CFont scaled;
    ASSERT_TRUE(scaled.CreatePointFont(120, L"Tahoma", &canvas.dc));
    LOGFONT lf;
    scaled.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -2 * MulDiv(120, canvas.dc.GetDeviceCaps(LOGPIXELSY), 720));
}

TEST(GdiRegion, CombineTestAndMove) {
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    // CombineRgn writes into an existing region, so even an empty destination must be created
    // beforehand.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(12, 12));
    // At (12, 2) the point is right of the first square and above the second, though inside the
    // bounding box of both.
    EXPECT_FALSE(both.PtInRegion(12, 2));
    CRect box;
    EXPECT_EQ(both.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 15, 15));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));

    CRgn copy;
    EXPECT_EQ(copy.CopyRgn(&a), ERROR);  // must be created first
    copy.CreateRectRgn(0, 0, 1, 1);
    EXPECT_NE(copy.CopyRgn(&a), ERROR);
    EXPECT_TRUE(copy.EqualRgn(&a));
    // Moved by 3, the square covers x 3 to 12, so (12, 0) is now inside.
    copy.OffsetRgn(CPoint(3, 0));
    EXPECT_FALSE(copy.EqualRgn(&a));
    EXPECT_TRUE(copy.PtInRegion(CPoint(12, 0)));
    copy.SetRectRgn(CRect(0, 0, 10, 10));
    EXPECT_TRUE(copy.EqualRgn(&a));
    EXPECT_EQ(both.CombineRgn(NULL, &b, RGN_OR), ERROR);

    CRgn round, poly;
    EXPECT_TRUE(round.CreateRoundRectRgn(0, 0, 20, 20, 8, 8));
    EXPECT_FALSE(round.PtInRegion(0, 0));  // the corner is cut
    // The slanted side is the line x + y = 20: (2, 2) lies below it and (18, 18) far beyond.
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    EXPECT_TRUE(poly.CreatePolygonRgn(tri, 3, ALTERNATE));
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    EXPECT_FALSE(poly.PtInRegion(18, 18));
}

TEST(GdiBitmap, SizesAndResourceLookupFailure) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(7, 3, 1, 1, NULL));
    BITMAP info;
    ASSERT_GT(bmp.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 3);
    // The dimension is a note stored with the bitmap in tenths of a millimetre. It is independent
    // of the 7 by 3 pixel size.
    bmp.SetBitmapDimension(70, 30);
    EXPECT_EQ(bmp.GetBitmapDimension(), CSize(70, 30));
    CBitmap missing;
    // A failed load must leave the wrapper empty.
    EXPECT_FALSE(missing.LoadBitmap(4198));
    EXPECT_EQ(missing.m_hObject, (HGDIOBJ)NULL);
}

TEST(GdiMetaFile, DrawingIsRecordedAndPlayedBackInBothFormats) {
    // Counted outside the inner block, so the brushes, surfaces and metafile DCs created there are
    // all destroyed before the second count.
    const int before = LiveGdiObjects();
    {
        CMetaFileDC enhanced;
        // The null arguments mean the default reference device, a metafile in memory and bounds
        // computed from the drawing. The description is two strings ended by a double null, the
        // last one being the literal's own terminator.
        ASSERT_TRUE(enhanced.CreateEnhanced(NULL, NULL, NULL, L"test\0picture\0"));
        EXPECT_TRUE(enhanced.IsKindOf(RUNTIME_CLASS(CMetaFileDC)));
        CBrush red(RGB(255, 0, 0));
        enhanced.FillRect(CRect(10, 10, 30, 20), &red);
        // The refused call must leave the recording open, or CloseEnhanced below would have no
        // picture to return.
        EXPECT_EQ(nullptr, enhanced.Close());  // not the Windows format
        // Closing hands the metafile to the caller, so it must be deleted here, separately from
        // the DC object.
        HENHMETAFILE picture = enhanced.CloseEnhanced();
        ASSERT_NE(nullptr, picture);
        EXPECT_EQ(nullptr, enhanced.m_hDC);
        Surface surface(40, 30, RGB(255, 255, 255));
        ENHMETAHEADER header = {};
        ASSERT_TRUE(GetEnhMetaFileHeader(picture, sizeof header, &header));
        // The bounds in the header include their last pixel, while a CRect excludes its right and
        // bottom, hence the + 1. Playing into this frame puts the picture back where it was drawn,
        // with (15, 15) inside the red rectangle and (5, 5) outside.
        CRect frame(header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1, header.rclBounds.bottom + 1);
        ASSERT_TRUE(PlayEnhMetaFile(surface.DC()->GetSafeHdc(), picture, &frame));
        EXPECT_EQ(RGB(255, 0, 0), surface.At(15, 15));
        EXPECT_EQ(RGB(255, 255, 255), surface.At(5, 5));
        DeleteEnhMetaFile(picture);

        CMetaFileDC windows;
        ASSERT_TRUE(windows.Create());
        CBrush blue(RGB(0, 0, 255));
        windows.FillRect(CRect(0, 0, 5, 5), &blue);
        // In the older format Close does return the handle, and again the caller has to delete it.
        HMETAFILE old = windows.Close();
        ASSERT_NE(nullptr, old);
        Surface plain(10, 10, RGB(255, 255, 255));
        ASSERT_TRUE(PlayMetaFile(plain.DC()->GetSafeHdc(), old));
        EXPECT_EQ(RGB(0, 0, 255), plain.At(2, 2));
        DeleteMetaFile(old);

        CMetaFileDC abandoned;  // never closed: thrown away with the object
        ASSERT_TRUE(abandoned.CreateEnhanced(NULL, NULL, NULL, NULL));
        abandoned.FillRect(CRect(0, 0, 5, 5), &blue);
        // Create must fail while a recording is open, since replacing the handle would lose the
        // first one. The final count also covers the metafile that the destructor discards.
        EXPECT_FALSE(abandoned.Create());  // one metafile at a time
    }
    EXPECT_EQ(before, LiveGdiObjects());
}

}  // namespace
