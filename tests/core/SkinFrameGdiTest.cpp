// A whole skinned frame (title bar, menu bar with its popups, ten skinned buttons):
// many skin switches leave the GDI objects, and re-skinning the tab order, as they were.
#include <ZuSkinMgr.h>
#include <ZuAppPref.h>
#include <ZuSkinDialog.h>
#include <ZuButton.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "FrameHost.h"
#include "AppFolder.h"
#include "TestSupport.h"
#include <string>
#include <vector>

namespace {

const int kButtons = 10;
const WORD kFirstButton = kFirstFrameButton;

// A framed dialog with kButtons push buttons in two columns.
class FrameTemplate : public DialogTemplate {
public:
    FrameTemplate()
        : DialogTemplate(L"Frame", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME, 0, 260, 180) {
        // Even numbers go to the left column and odd ones to the right, two to a row. The last
        // button, i = 9, lands at x = 10 + 110 = 120 and y = 40 + 4 * 24 = 136 in dialog units.
        // Creation order is also the tab order that the last test expects.
        for (int i = 0; i < kButtons; ++i)
            Add(0x80, (WORD)(kFirstButton + i), L"Button", BS_PUSHBUTTON, (short)(10 + (i % 2) * 110),
                (short)(40 + (i / 2) * 24), 90, 16);
    }
};

// The live GDI objects once the temporary wrappers of idle time are gone.
int LiveGdiObjectsAtIdle() {
    // Both samples that the switching test compares are taken through this function, so leftover
    // temporary wrappers cannot make them differ.
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return LiveGdiObjects();
}

// What tells one test skin from the other. The two skins differ in every size, so a frame still
// laid out for the previous skin fails ExpectLookOf.
struct SkinLook {
    const char* name;
    int titleHeight, buttonWidth, buttonFrameHeight;
    COLORREF base;
};
const SkinLook kSkins[2] = {{"A", 21, 70, 22, {RGB(0, 60, 200)}}, {"B", 26, 84, 25, {RGB(200, 90, 0)}}};

class SkinFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The library path comes from the application folder while WriteSkin writes through m_dir.
        // Both must name the same folder, and the files must exist before LoadSkin reads them.
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        for (const SkinLook& skin : kSkins) WriteSkin(skin);
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"A"));
    }
    void TearDown() override {
        // The global manager outlives m_dlg, so the dialog is taken off it before its window and
        // object go. This also runs for a dialog that was not added, as in the tab order test.
        g_skinMgr.RemoveItem(&m_dlg);
        if (m_dlg.CWnd::GetSafeHwnd()) m_dlg.DestroyWindow();
    }
    void WriteSkin(const SkinLook& s) {
        CString folder = CString(L"Skin\\") + s.name + L"\\";
        auto bitmap = [&](const wchar_t* name, int w, int h, int shade) {
            COLORREF base = s.base;
            // The image is a gradient with a fixed blue value per bitmap. The mask wraps large
            // sums: in skin B, column 59 of the title bar has red 200 + 177 = 377, which becomes
            // 121.
            ASSERT_TRUE(WriteFileBytes(m_dir.File(folder + name), Bmp24File(w, h, [=](int x, int y) {
                return RGB((GetRValue(base) + x * 3) & 0xFF, (GetGValue(base) + y * 5) & 0xFF, shade);
            })));
        };
        bitmap(L"TitleBar.bmp", 60, s.titleHeight, 10);
        bitmap(L"SysMenu.bmp", 64, 42, 20);
        bitmap(L"menubar.bmp", 40, 22, 30);
        // Four frames stacked vertically: skin A's image is 70 by 88, and the buttons are expected
        // to take the size of one frame, 70 by 22.
        bitmap(L"button.bmp", s.buttonWidth, 4 * s.buttonFrameHeight, 40);
        bitmap(L"background.bmp", 48, 48, 50);
        // Besides the name, the two files differ in the popup menu's font size, 90 against 100, so
        // a switch has to change that font too.
        std::string ini = std::string("[Main]\nName=") + s.name +
                          "\nBackground=background.bmp\nBgMode=0\nBgHSplitter=12\nBgVSplitter=12\n"
                          "BorderWidth=2\nMenuBarAlignment=2\nButtonTextColor_Up=0x203040\n"
                          "[Caption]\nTitleBarImage=TitleBar.bmp\nBgHSplitter=10\nBgVSplitter=20\n"
                          "TextOffset=24\nTextColor=0xFFFFFF\nFontName=Tahoma\nFontSize=90\nFontWeight=700\n"
                          "[Menu]\nAutoWidth=1\nItemLeft=4\nItemHeight=18\nBgVSplitter=8\nTextColor=0x102030\n"
                          "FontName=Tahoma\nFontSize=90\n"
                          "[PopupMenu]\nFontName=Tahoma\nFontSize=" +
                          (s.name[0] == 'A' ? "90" : "100") + "\n";
        ASSERT_TRUE(WriteFileBytes(m_dir.File(folder + L"skin.ini"), ini));
    }
    // Loads the skin of the numbered switch and paints the whole frame at once.
    void Switch(int number) {
        // Odd numbers load B and even ones A. SetUp has already loaded A, so switch 1 is a real
        // change.
        ASSERT_EQ(1, g_skinMgr.LoadSkin(CString(kSkins[number % 2].name)));
        // RDW_UPDATENOW paints before the call returns, without a message loop, so each switch is
        // followed by real drawing with the new skin.
        m_dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // Opens the first menu, hovers over to the second, paints the popup and closes it.
    void OpenAndCloseMenus() {
        ZuMenuBar* bar = m_dlg.GetMenuBar();
        // Sends a mouse message at the centre of a menu bar item. SendMessage returns after the
        // bar has handled it, so the state can be checked right away.
        auto send = [&](UINT message, WPARAM flags, int item) {
            CPoint p = CRect(bar->m_posRects[item]).CenterPoint();
            bar->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
        };
        send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        EXPECT_EQ(0, bar->m_nHotItem);
        EXPECT_TRUE(bar->m_popup.GetState()) << "the first menu opened";
        send(WM_MOUSEMOVE, 0, 1);
        bar->m_popup.UpdateWindow();
        bar->SendMessage(WM_CANCELMENU, 0, 0);
        // The button release and the mouse leaving complete the gesture that the button press
        // began.
        send(WM_LBUTTONUP, 0, 0);
        bar->SendMessage(WM_MOUSELEAVE, 0, 0);
        EXPECT_FALSE(bar->m_popup.GetState()) << "closed again";
    }
    void ExpectLookOf(const SkinLook& skin) {
        ASSERT_TRUE(m_dlg.GetTitleBar());
        EXPECT_EQ(skin.titleHeight, m_dlg.GetTitleBar()->GetHeight()) << "skin " << skin.name;
        CRect button = m_dlg.GetDlgItemRect(kFirstButton + kButtons - 1);
        EXPECT_EQ(CSize(skin.buttonWidth, skin.buttonFrameHeight), button.Size()) << "skin " << skin.name;
    }

    // Members are built in this order and destroyed in reverse: m_app needs the path of m_dir, and
    // m_dlg goes before the folder that holds its skins.
    RegistrySandbox m_registry;
    ScratchDir m_dir;
    AppFolder m_app{m_dir.Path()};
    FrameTemplate m_template;
    FrameDialog<kButtons> m_dlg;
};

TEST_F(SkinFrameFixture, TwoHundredSkinSwitchesWithPaintsAndMenusKeepTheGdiObjectCount) {
    SetCursorPos(1000, 740);  // keep the real pointer off the frame
    ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get(), NULL));
    m_dlg.MoveWindow(40, 30, 520, 400);
    // The look check below finds skin A's sizes with no further LoadSkin, so adding the dialog
    // must itself apply the current skin.
    ASSERT_EQ(1, g_skinMgr.AddItem(&m_dlg));
    ASSERT_TRUE(m_dlg.GetMenuBar()->CWnd::GetSafeHwnd());
    ASSERT_EQ(3, m_dlg.GetMenuBar()->GetMenu()->GetMenuItemCount());
    ExpectLookOf(kSkins[0]);

    int afterFirst = 0;
    for (int number = 1; number <= 200; ++number) {
        Switch(number);
        // True for 1, 21 and so on up to 181: ten times, each with skin B. The call after the loop
        // opens the menus with skin A.
        if (number % 20 == 1) OpenAndCloseMenus();
        if (number == 1) {
            ExpectLookOf(kSkins[1]);
            // The baseline is taken after the first full round, so objects created once and then
            // kept do not count as growth. It belongs to skin B and the final count to skin A, so
            // both skins must hold equally many objects. Both counts directly follow a round of
            // menus.
            afterFirst = LiveGdiObjectsAtIdle();
        }
        // An ASSERT in a helper leaves just that helper, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
    ExpectLookOf(kSkins[0]);
    OpenAndCloseMenus();
    EXPECT_EQ(afterFirst, LiveGdiObjectsAtIdle());
}

// Skinning sizes each button to its frame; the dialog's tab order (its child order)
// must stay as the template made it.
TEST_F(SkinFrameFixture, SkinningTheButtonsKeepsTheTabOrder) {
    ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get(), NULL));
    ASSERT_EQ(1, g_skinMgr.LoadSkin(L"B"));
    // The dialog was not added to the manager here, so it is skinned by a direct call with the
    // current skin's path.
    ASSERT_EQ(1, m_dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath()));
    std::vector<int> order;
    // Walks the siblings in z-order, which the dialog manager uses as tab order. The range check
    // drops children that are not template buttons.
    for (CWnd* child = m_dlg.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        int id = child->GetDlgCtrlID();
        if (id >= kFirstButton && id < kFirstButton + kButtons) order.push_back(id - kFirstButton);
    }
    std::vector<int> expected;
    for (int i = 0; i < kButtons; ++i) expected.push_back(i);
    EXPECT_EQ(expected, order);
}

}  // namespace
