// Icon statics: the template's icon, a replaced icon and the transparent mask.
#include <ZuIcon.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

// A 32 x 32 icon of one colour whose mask leaves the top-left 4 x 4 transparent.
HICON MakeIcon(COLORREF colour) {
    CClientDC screen(NULL);
    CBitmap image;
    image.CreateCompatibleBitmap(&screen, 32, 32);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CSelectGuard sel(&dc, &image);
        dc.FillSolidRect(0, 0, 32, 32, colour);
        // The colour bits under the transparent part must be black: they are combined with the
        // background by XOR, and any other value would change the pixels there.
        dc.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 0));
    }
    BYTE maskBits[32 * 4] = {0};
    // A mask row is 32 bits, or 4 bytes. 0xF0 sets the first four bits of rows 0 to 3, and a set
    // bit means transparent.
    for (int y = 0; y < 4; ++y) maskBits[y * 4] = 0xF0;
    CBitmap mask;
    mask.CreateBitmap(32, 32, 1, 1, maskBits);
    ICONINFO info = {TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)image.GetSafeHandle()};
    // The system copies both bitmaps, so the local ones may go when the function returns.
    return CreateIconIndirect(&info);
}

}  // namespace

TEST(ZuIconTest, ShowsTheTemplateIconThenTheOneSetLater) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"icons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL));
    HICON red = MakeIcon(RGB(200, 0, 0)), green = MakeIcon(RGB(0, 200, 0));
    HWND hwnd = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 32, 32, parent.m_hWnd,
                                (HMENU)5, NULL, NULL);
    ASSERT_TRUE(hwnd);
    // The icon is in the Static before subclassing, so the control has to pick it up from there.
    SendMessageW(hwnd, STM_SETICON, (WPARAM)red, 0);
    ZuIcon icon;
    ASSERT_TRUE(icon.SubclassWindow(hwnd));
    EXPECT_EQ(1, icon.m_imageList.GetImageCount());
    Surface first(32, 32);
    icon.DoPaint(first.DC());
    EXPECT_EQ(RGB(200, 0, 0), first.At(20, 20));
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), first.At(1, 1)) << "masked pixels stay";

    icon.SetIcon(green);
    // The count stays at 1: the new icon replaces the old one instead of being added after it.
    EXPECT_EQ(1, icon.m_imageList.GetImageCount());
    DestroyIcon(green);  // the list holds a copy
    Surface second(32, 32);
    // Paints by message this time, where the first picture came from a direct DoPaint call.
    icon.SendMessage(WM_PRINTCLIENT, (WPARAM)second.DC()->GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(RGB(0, 200, 0), second.At(20, 20));
    icon.DestroyWindow();
    DestroyIcon(red);
}
