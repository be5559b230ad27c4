// The demo host's main window.
#include "DemoDialog.h"
#include "DemoMessageBox.h"
#include "DemoPanel.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(DemoDialog, ZuMainDialog)
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_EXIT, OnExit)
    ON_COMMAND_RANGE(ID_FILE_RECENT1, ID_FILE_RECENT2, OnRecent)
    ON_COMMAND_RANGE(ID_PAGE_FIRST, ID_PAGE_LAST, OnPage)
    ON_COMMAND(ID_VIEW_STATUSBAR, OnStatusBar)
    ON_COMMAND(ID_VIEW_TRAY, OnTray)
    ON_COMMAND(ID_HELP_MESSAGE, OnMessage)
END_MESSAGE_MAP()

// The welcome page comes first.
static DemoPageRegistration s_welcomePage(L"&Welcome", 0, [](CWnd* parent) -> ZuSkinDialog* {
    DemoPanel* panel = new DemoPanel;
    if (panel->CreatePanel(parent)) return panel;
    delete panel;
    return nullptr;
});

DemoDialog::DemoDialog() : ZuMainDialog(IDD_DEMO_MAIN, NULL), m_nCurrentPage(-1), m_bQuitOnClose(TRUE) {
    SetInitWindowSize(560, 400);
    SetMinWindowSize(420, 300);
}

DemoDialog::~DemoDialog() {
    for (ZuSkinDialog* page : m_pages) delete page;
    m_pageMenu.Detach();
    m_systemMenu.DestroyMenu();
}

BOOL DemoDialog::CreateMain() {
    if (!Create(IDD_DEMO_MAIN, NULL)) return FALSE;
    InitSkin();
    SetSkinMenu(IDR_DEMO_MENU, DEMO_VIEW_MENU, DEMO_SKIN_ITEM);
    SetLangMenu(IDR_DEMO_MENU, DEMO_VIEW_MENU, DEMO_LANGUAGE_ITEM);
    BuildPageMenu();
    SetMenuBar(0);  // measures the translated bar items again
    GetMenuBar()->UpdateMenuData();
    PlaceChildren();
    return TRUE;
}

BOOL DemoDialog::OnInitDialog() {
    BOOL result = ZuMainDialog::OnInitDialog();
    CreateMenuBar(IDR_DEMO_MENU);
    SetAboutImage(L"");
    TraySetIcon(::LoadIconW(NULL, IDI_APPLICATION));
    TraySetToolTip(g_language.GetString(IDS_DEMO_TRAY_TIP));
    CreatePages();
    ShowPage(0);
    BuildSystemMenu();
    return result;
}

// The title bar's icon menu: the window commands, enabled by the main dialog's
// update handler as the window is maximised or not.
void DemoDialog::BuildSystemMenu() {
    m_systemMenu.CreatePopupMenu();
    const struct {
        UINT id;
        const wchar_t* text;
    } items[] = {{SC_RESTORE, L"&Restore"}, {SC_MOVE, L"&Move"},         {SC_SIZE, L"&Size"},
                 {SC_MINIMIZE, L"Mi&nimize"}, {SC_MAXIMIZE, L"Ma&ximize"}, {0, NULL},
                 {SC_CLOSE, L"&Close"}};
    for (const auto& item : items) {
        if (item.id)
            m_systemMenu.AppendMenu(MF_STRING, item.id, item.text);
        else
            m_systemMenu.AppendMenu(MF_SEPARATOR);
    }
    SetTitleBarMenu(&m_systemMenu);
}

void DemoDialog::CreatePages() {
    for (const DemoPageInfo& info : DemoPageRegistration::All()) {
        if ((int)m_pages.size() > ID_PAGE_LAST - ID_PAGE_FIRST) break;
        ZuSkinDialog* page = info.create ? info.create(this) : nullptr;
        if (!page) continue;
        page->ShowWindow(SW_HIDE);
        m_pages.push_back(page);
    }
}

void DemoDialog::BuildPageMenu() {
    CMenu* view = GetMenuBar()->GetSubMenu(DEMO_VIEW_MENU);
    if (!view) return;
    CMenu popup;
    popup.CreatePopupMenu();
    const std::vector<DemoPageInfo> infos = DemoPageRegistration::All();
    for (size_t i = 0; i < m_pages.size() && i < infos.size(); ++i)
        popup.AppendMenu(MF_STRING | ((int)i == m_nCurrentPage ? MF_CHECKED : 0), ID_PAGE_FIRST + (UINT)i,
                         infos[i].name);
    CString text;
    view->GetMenuString(DEMO_PAGE_ITEM, text, MF_BYPOSITION);
    HMENU previous = ::GetSubMenu(view->GetSafeHmenu(), DEMO_PAGE_ITEM);
    view->RemoveMenu(DEMO_PAGE_ITEM, MF_BYPOSITION);
    view->InsertMenu(DEMO_PAGE_ITEM, MF_BYPOSITION | MF_POPUP, (UINT_PTR)popup.GetSafeHmenu(), text);
    if (previous) ::DestroyMenu(previous);
    m_pageMenu.Detach();
    m_pageMenu.Attach(popup.Detach());
    g_language.TranslateMenu(GetMenuBar()->GetMenu(), IDR_DEMO_MENU, TRUE);
}

void DemoDialog::ShowPage(int index) {
    if (index < 0 || index >= (int)m_pages.size()) return;
    m_nCurrentPage = index;
    for (size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->ShowWindow((int)i == index ? SW_SHOW : SW_HIDE);
    if (m_pageMenu.GetSafeHmenu())
        m_pageMenu.CheckMenuRadioItem(ID_PAGE_FIRST, ID_PAGE_FIRST + (UINT)m_pages.size() - 1,
                                      ID_PAGE_FIRST + (UINT)index, MF_BYCOMMAND);
    PlaceChildren();
}

CString DemoDialog::CurrentNames() const { return g_skinMgr.GetCurrentSkin() + L"-" + g_language.GetLanguage(); }

int DemoDialog::LoadSkin(const wchar_t* skinFolder) {
    int result = ZuMainDialog::LoadSkin(skinFolder);
    for (ZuSkinDialog* page : m_pages) page->LoadSkin(skinFolder);
    UpdateStatusText();
    PlaceChildren();
    return result;
}

void DemoDialog::RefreshLanguage() {
    ZuMainDialog::RefreshLanguage();
    for (ZuSkinDialog* page : m_pages) page->RefreshLanguage();
    TraySetToolTip(g_language.GetString(IDS_DEMO_TRAY_TIP));
    TrayUpdate();
    BuildPageMenu();
    SetMenuBar(0);  // measures the translated bar items again
    GetMenuBar()->UpdateMenuData();
    UpdateStatusText();
    PlaceChildren();
}

void DemoDialog::PlaceChildren() {
    ZuMainDialog::PlaceChildren();
    if (m_nCurrentPage < 0 || m_nCurrentPage >= (int)m_pages.size()) return;
    CRect children;
    GetChildrenRect(&children);
    m_pages[m_nCurrentPage]->SetWindowPos(NULL, children.left, children.top, children.Width(), children.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE);
}

void DemoDialog::UpdateStatusText() {
    if (!GetStatusBar().GetSafeHwnd()) return;
    ZuSkinInfo skin(g_skinMgr.GetCurrentSkinPath());
    CString shown = g_language.GetLanguageName();
    GetStatusBar().SetWindowText(g_language.GetString(IDS_DEMO_STATUS) + L"  |  " + skin.GetName() + L"  |  " +
                                 (shown.IsEmpty() ? g_language.GetLanguage() : shown));
}

void DemoDialog::SelectLanguage(int index) { OnLanguageSelection(ID_ZU_LANGUAGE_FIRST + index); }

void DemoDialog::SelectSkin(int index) { OnSkinSelection(ID_ZU_SKIN_FIRST + index); }

void DemoDialog::OnPage(UINT id) { ShowPage((int)(id - ID_PAGE_FIRST)); }

void DemoDialog::OnStatusBar() {
    ShowStatusBar(!m_bShowStatusBar);
    CMenu* view = GetMenuBar()->GetSubMenu(DEMO_VIEW_MENU);
    if (view) view->CheckMenuItem(ID_VIEW_STATUSBAR, MF_BYCOMMAND | (m_bShowStatusBar ? MF_CHECKED : MF_UNCHECKED));
    PlaceChildren();
}

void DemoDialog::OnTray() {
    if (TrayShow()) ShowWindow(SW_HIDE);
}

void DemoDialog::OnMessage() {
    DemoMessageBox box(this);
    s_pfnRunModal(&box);
}

void DemoDialog::OnExit() { PostMessage(WM_CLOSE); }

void DemoDialog::OnRecent(UINT) {}

void DemoDialog::OnClose() {
    ZuMainDialog::OnClose();  // stores the maximised state
    DestroyWindow();
}

void DemoDialog::PostNcDestroy() {
    g_skinMgr.RemoveItem(this);
    if (m_bQuitOnClose) PostQuitMessage(0);
}
