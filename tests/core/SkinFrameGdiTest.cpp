// A whole skinned frame (title bar, menu bar with its popups, ten skinned buttons):
// many skin switches leave the GDI objects, and re-skinning the tab order, as they were.
#include <ZuSkinMgr.h>
#include <ZuAppPref.h>
#include <ZuSkinDialog.h>
#include <ZuButton.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <string>
#include <vector>

namespace {

const int kButtons = 10;
const WORD kFirstButton = 1001;  // the menu bar holds control identifier 1

// An in-memory dialog template with a frame and kButtons push buttons.
class FrameTemplate {
public:
    FrameTemplate() {
        DLGTEMPLATE t = {};
        t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT;
        t.cdit = kButtons;
        t.cx = 260;
        t.cy = 180;
        Put(&t, sizeof t);
        Word(0), Word(0);
        Text(L"Frame");
        Word(8);
        Text(L"MS Shell Dlg");
        for (int i = 0; i < kButtons; ++i) {
            Align(4);
            DLGITEMTEMPLATE item = {};
            item.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
            item.x = (short)(10 + (i % 2) * 110);
            item.y = (short)(40 + (i / 2) * 24);
            item.cx = 90;
            item.cy = 16;
            item.id = (WORD)(kFirstButton + i);
            Put(&item, sizeof item);
            Word(0xFFFF), Word(0x80);
            Text(L"Button");
            Word(0);
        }
    }
    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_bytes.data()); }

private:
    void Put(const void* p, size_t n) {
        const BYTE* b = static_cast<const BYTE*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    void Word(WORD w) { Put(&w, 2); }
    void Text(const wchar_t* s) { Put(s, (wcslen(s) + 1) * 2); }
    void Align(size_t n) {
        while (m_bytes.size() % n) m_bytes.push_back(0);
    }
    std::vector<BYTE> m_bytes;
};

// "&File" { "&Open", separator, "&Save" }, "&Edit" { "Cu&t" }, "&Help" (no submenu).
HMENU BuildMenu() {
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 101, L"&Open");
    AppendMenuW(file, MF_SEPARATOR, 0, NULL);
    AppendMenuW(file, MF_STRING, 102, L"&Save");
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, 201, L"Cu&t");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)edit, L"&Edit");
    AppendMenuW(bar, MF_STRING, 400, L"&Help");
    return bar;
}

// A host dialog as an application writes one: it follows the skin manager and
// re-skins its buttons and menu fonts on every skin load.
class FrameDialog : public ZuSkinDialog {
public:
    ZuButton buttons[kButtons];

    BOOL OnInitDialog() override {
        ZuSkinDialog::OnInitDialog();
        for (int i = 0; i < kButtons; ++i) buttons[i].SubclassDlgItem(kFirstButton + i, this);
        SetMenuBar(0);
        GetMenuBar()->GetMenu()->Attach(BuildMenu());
        LoadSkin(g_skinMgr.GetCurrentSkinPath());
        return TRUE;
    }
    int LoadSkin(const wchar_t* skinFolder) override {
        int result = ZuSkinDialog::LoadSkin(skinFolder);
        if (GetMenuBar()->GetMenu()->GetSafeHmenu()) GetMenuBar()->RecalcCalcItemWidth(3, 18, 4, 2, 2);
        for (ZuButton& button : buttons)
            if (button.GetSafeHwnd()) LoadButtonSkin(button, L"button.bmp", TRUE, RGB(255, 0, 255));
        return result;
    }
};

// The live GDI objects once the temporary wrappers of idle time are gone.
int LiveGdiObjectsAtIdle() {
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return LiveGdiObjects();
}

struct SkinLook {
    const char* name;
    int titleHeight, buttonWidth, buttonFrameHeight;
    COLORREF base;
};
const SkinLook kSkins[2] = {{"A", 21, 70, 22, {RGB(0, 60, 200)}}, {"B", 26, 84, 25, {RGB(200, 90, 0)}}};

class SkinFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentDirectoryW(m_dir.Path());  // before anything asks for the application folder
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        for (const SkinLook& skin : kSkins) WriteSkin(skin);
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"A"));
    }
    void TearDown() override {
        g_skinMgr.RemoveItem(&m_dlg);
        if (m_dlg.CWnd::GetSafeHwnd()) m_dlg.DestroyWindow();
    }
    void WriteSkin(const SkinLook& s) {
        CString folder = CString(L"Skin\\") + s.name + L"\\";
        auto bitmap = [&](const wchar_t* name, int w, int h, int shade) {
            COLORREF base = s.base;
            ASSERT_TRUE(WriteFileBytes(m_dir.File(folder + name), Bmp24File(w, h, [=](int x, int y) {
                return RGB((GetRValue(base) + x * 3) & 0xFF, (GetGValue(base) + y * 5) & 0xFF, shade);
            })));
        };
        bitmap(L"TitleBar.bmp", 60, s.titleHeight, 10);
        bitmap(L"SysMenu.bmp", 64, 42, 20);
        bitmap(L"menubar.bmp", 40, 22, 30);
        bitmap(L"button.bmp", s.buttonWidth, 4 * s.buttonFrameHeight, 40);
        bitmap(L"background.bmp", 48, 48, 50);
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
        ASSERT_EQ(1, g_skinMgr.LoadSkin(CString(kSkins[number % 2].name)));
        m_dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // Opens the first menu, hovers over to the second, paints the popup and closes it.
    void OpenAndCloseMenus() {
        ZuMenuBar* bar = m_dlg.GetMenuBar();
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

    RegistrySandbox m_registry;
    ScratchDir m_dir;
    FrameTemplate m_template;
    FrameDialog m_dlg;
};

TEST_F(SkinFrameFixture, TwoHundredSkinSwitchesWithPaintsAndMenusKeepTheGdiObjectCount) {
    SetCursorPos(1000, 740);  // keep the real pointer off the frame
    ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get(), NULL));
    m_dlg.MoveWindow(40, 30, 520, 400);
    ASSERT_EQ(1, g_skinMgr.AddItem(&m_dlg));
    ASSERT_TRUE(m_dlg.GetMenuBar()->CWnd::GetSafeHwnd());
    ASSERT_EQ(3, m_dlg.GetMenuBar()->GetMenu()->GetMenuItemCount());
    ExpectLookOf(kSkins[0]);

    int afterFirst = 0;
    for (int number = 1; number <= 200; ++number) {
        Switch(number);
        if (number % 20 == 1) OpenAndCloseMenus();
        if (number == 1) {
            ExpectLookOf(kSkins[1]);
            afterFirst = LiveGdiObjectsAtIdle();
        }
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
    ASSERT_EQ(1, m_dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath()));
    std::vector<int> order;
    for (CWnd* child = m_dlg.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        int id = child->GetDlgCtrlID();
        if (id >= kFirstButton && id < kFirstButton + kButtons) order.push_back(id - kFirstButton);
    }
    std::vector<int> expected;
    for (int i = 0; i < kButtons; ++i) expected.push_back(i);
    EXPECT_EQ(expected, order);
}

}  // namespace
