// The demo host's main window.
#include "DemoDialog.h"
#include "DemoMessageBox.h"
#include "DemoPanel.h"
#include "resource.h"
#include <math.h>
#include <stdio.h>

// Runs the demo's main window: it creates the registered pages, shows one at a time in the content
// area and answers the menu commands. CreateMain drives the start: OnInitDialog runs inside Create
// and makes the menu bar and pages, after which the skin, language and page menus are filled in.
// Skin and language changes go to the base class first, then to each page, and end in
// PlaceChildren. m_pages and m_nCurrentPage tie this together, as the page menu, the layout and
// the visibility of pages all follow them.
BEGIN_MESSAGE_MAP(DemoDialog, ZuMainDialog)
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_EXIT, OnExit)
    ON_COMMAND_RANGE(ID_FILE_RECENT1, ID_FILE_RECENT2, OnRecent)
    ON_COMMAND_RANGE(ID_PAGE_FIRST, ID_PAGE_LAST, OnPage)
    ON_COMMAND(ID_VIEW_STATUSBAR, OnStatusBar)
    ON_COMMAND(ID_VIEW_TRAY, OnTray)
    ON_COMMAND(ID_HELP_MESSAGE, OnMessage)
    ON_COMMAND(ID_HELP_SHUTDOWN, OnShutdownCountdown)
    ON_COMMAND(ID_HELP_OVERWRITE, OnOverwriteWarning)
    ON_COMMAND(ID_HELP_SOUND, OnPlaySound)
END_MESSAGE_MAP()

// The welcome page comes first.
static DemoPageRegistration s_welcomePage(L"&Welcome", 0, [](CWnd* parent) -> ZuSkinDialog* {
    // The factory returns a heap object that the main window then owns, or null after cleaning up
    // itself.
    DemoPanel* panel = new DemoPanel;
    if (panel->CreatePanel(parent)) return panel;
    delete panel;
    return nullptr;
});

// Page -1 means none yet; PlaceChildren checks for it, so it may run before the pages exist.
DemoDialog::DemoDialog() : ZuMainDialog(IDD_DEMO_MAIN, NULL), m_nCurrentPage(-1), m_bQuitOnClose(TRUE) {
    SetInitWindowSize(560, 400);
    SetMinWindowSize(420, 300);
}

DemoDialog::~DemoDialog() {
    for (ZuSkinDialog* page : m_pages) delete page;
    // The menu bar's menu owns this popup, so the wrapper must let go of it, or its destructor
    // would destroy the handle as well.
    m_pageMenu.Detach();
    m_systemMenu.DestroyMenu();
}

BOOL DemoDialog::CreateMain() {
    // The menu bar and the pages are made during this call, and the menu steps below depend on
    // them.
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
    // The page menu is not built yet, so this only records and shows the page; BuildPageMenu later
    // ticks the entry from m_nCurrentPage.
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
        // An id of 0 stands for the separator. The others are the system command values
        // themselves.
        if (item.id)
            m_systemMenu.AppendMenu(MF_STRING, item.id, item.text);
        else
            m_systemMenu.AppendMenu(MF_SEPARATOR);
    }
    SetTitleBarMenu(&m_systemMenu);
}

void DemoDialog::CreatePages() {
    for (const DemoPageInfo& info : DemoPageRegistration::All()) {
        // Stops once each id from ID_PAGE_FIRST to ID_PAGE_LAST has a page, because a further one
        // would have no command id in the message map's range.
        if ((int)m_pages.size() > ID_PAGE_LAST - ID_PAGE_FIRST) break;
        ZuSkinDialog* page = info.create ? info.create(this) : nullptr;
        if (!page) continue;
        // Pages start hidden; ShowPage reveals the chosen one.
        page->ShowWindow(SW_HIDE);
        m_pages.push_back(page);
    }
}

// Replaces the popup in the view menu with a newly filled one, both at start and after a language
// change. The order matters: read the old item's text and handle, remove it, insert the new popup,
// then destroy the old one.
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
    // RemoveMenu takes the item out but leaves its submenu alive, so the handle is fetched first
    // and destroyed below.
    HMENU previous = ::GetSubMenu(view->GetSafeHmenu(), DEMO_PAGE_ITEM);
    view->RemoveMenu(DEMO_PAGE_ITEM, MF_BYPOSITION);
    view->InsertMenu(DEMO_PAGE_ITEM, MF_BYPOSITION | MF_POPUP, (UINT_PTR)popup.GetSafeHmenu(), text);
    if (previous) ::DestroyMenu(previous);
    // The handle held here is the one just replaced, so it is dropped, not destroyed again.
    // Detaching the local popup then keeps its destructor from destroying the menu now in use.
    m_pageMenu.Detach();
    m_pageMenu.Attach(popup.Detach());
    // Comes last so that the entries just added, still under their registered names, are already
    // in the menu.
    g_language.TranslateMenu(GetMenuBar()->GetMenu(), IDR_DEMO_MENU, TRUE);
}

void DemoDialog::ShowPage(int index) {
    if (index < 0 || index >= (int)m_pages.size()) return;
    m_nCurrentPage = index;
    for (size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->ShowWindow((int)i == index ? SW_SHOW : SW_HIDE);
    // Before BuildPageMenu has run there is no popup to mark. With three pages the radio group
    // runs from ID_PAGE_FIRST to ID_PAGE_FIRST + 2.
    if (m_pageMenu.GetSafeHmenu())
        m_pageMenu.CheckMenuRadioItem(ID_PAGE_FIRST, ID_PAGE_FIRST + (UINT)m_pages.size() - 1,
                                      ID_PAGE_FIRST + (UINT)index, MF_BYCOMMAND);
    // Hidden pages are not resized along with the window, so a page must be fitted when it becomes
    // the current one.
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
    // Starts again from the registered names and translates those, so the previous language's
    // texts are not translated a second time.
    BuildPageMenu();
    SetMenuBar(0);  // measures the translated bar items again
    GetMenuBar()->UpdateMenuData();
    UpdateStatusText();
    PlaceChildren();
}

void DemoDialog::PlaceChildren() {
    // The base class lays out its own parts before the remaining area is read for the page.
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
    // Shows the language's code when it has no display name.
    GetStatusBar().SetWindowText(g_language.GetString(IDS_DEMO_STATUS) + L"  |  " + skin.GetName() + L"  |  " +
                                 (shown.IsEmpty() ? g_language.GetLanguage() : shown));
}

void DemoDialog::SelectLanguage(int index) { OnLanguageSelection(ID_ZU_LANGUAGE_FIRST + index); }

void DemoDialog::SelectSkin(int index) { OnSkinSelection(ID_ZU_SKIN_FIRST + index); }

void DemoDialog::OnPage(UINT id) { ShowPage((int)(id - ID_PAGE_FIRST)); }

void DemoDialog::OnStatusBar() {
    // The tick below is taken from m_bShowStatusBar after this call, not from the value requested.
    // PlaceChildren then fits the page to the changed area.
    ShowStatusBar(!m_bShowStatusBar);
    CMenu* view = GetMenuBar()->GetSubMenu(DEMO_VIEW_MENU);
    if (view) view->CheckMenuItem(ID_VIEW_STATUSBAR, MF_BYCOMMAND | (m_bShowStatusBar ? MF_CHECKED : MF_UNCHECKED));
    PlaceChildren();
}

void DemoDialog::OnTray() {
    // The window is hidden only if the tray icon appeared; otherwise the user would have no way
    // back to it.
    if (TrayShow()) ShowWindow(SW_HIDE);
}

void DemoDialog::OnMessage() {
    DemoMessageBox box(this);
    s_pfnRunModal(&box);
}

namespace {
// The demo never powers anything off: it only says what it was asked to do.
BOOL WINAPI DemoExitRequest(UINT, DWORD) { return TRUE; }
}  // namespace

void DemoDialog::OnShutdownCountdown() {
    ZuShutDownDlg countdown(this);
    countdown.Shutdown();
    // Any result other than IDOK, such as closing the countdown, counts as a cancellation.
    if (s_pfnRunModal(&countdown) != IDOK) {
        GetStatusBar().SetWindowText(L"Shutdown cancelled");
        return;
    }
    // Put in place before Shutdown is called on the power object. The pointer is static, so it
    // stays replaced for later calls too.
    CPowerState::s_pfnExitWindowsEx = DemoExitRequest;
    CPowerState power;
    power.Shutdown(FALSE);
    CString text;
    text.Format(L"Shutdown requested (flags %lu); the demo leaves the computer on", power.GetExitFlags());
    GetStatusBar().SetWindowText(text);
}

void DemoDialog::OnOverwriteWarning() {
    // Both answers start at 0 on each call, so a choice for all files is not carried over to the
    // next time.
    int yesToAll = 0, noToAll = 0;
    const CString file = g_pref.GetAppDir() + L"\\OrvaleDemo.exe";
    const BOOL keep = ZuFileExistWarningDlg::CheckNoFileOverwrite(this, file, TRUE, yesToAll, noToAll);
    GetStatusBar().SetWindowText(keep ? L"The file is kept" : L"The file would be replaced (the demo writes nothing)");
}

namespace {
// A 16-bit mono chime of 0.4 s at 880 Hz, fading out.
bool WriteChime(const CString& path) {
    // 22050 * 2 / 5 gives 8820 frames, exactly 0.4 s.
    const DWORD rate = 22050, frames = rate * 2 / 5;
    std::vector<short> samples(frames);
    for (DWORD i = 0; i < frames; ++i)
        samples[i] = (short)(12000.0 * (1.0 - (double)i / frames) * sin(6.283185307 * 880.0 * i / rate));
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 17640 data bytes it is 17676.
    const DWORD dataBytes = frames * 2, riffBytes = 36 + dataBytes;
    const WORD format = 1, channels = 1, align = 2, bits = 16;
    const DWORD byteRate = rate * 2, fmtBytes = 16;
    FILE* f = _wfopen(path, L"wb");
    if (!f) return false;
    fwrite("RIFF", 1, 4, f), fwrite(&riffBytes, 4, 1, f), fwrite("WAVEfmt ", 1, 8, f);
    fwrite(&fmtBytes, 4, 1, f), fwrite(&format, 2, 1, f), fwrite(&channels, 2, 1, f), fwrite(&rate, 4, 1, f);
    fwrite(&byteRate, 4, 1, f), fwrite(&align, 2, 1, f), fwrite(&bits, 2, 1, f);
    fwrite("data", 1, 4, f), fwrite(&dataBytes, 4, 1, f);
    const bool written = fwrite(samples.data(), 2, frames, f) == frames;
    // fclose stands first so that the file is closed even after a short write; its result also
    // reports a failed flush.
    return fclose(f) == 0 && written;
}
}  // namespace

BOOL DemoDialog::PlayChime() {
    wchar_t temp[MAX_PATH] = {0};
    GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"OrvaleDemoChime.wav";
    // An existing file is reused as it is, so a change to WriteChime shows only after the old file
    // is deleted. GetTempPathW ends its path with a backslash, hence the plain concatenation.
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES && !WriteChime(path)) return FALSE;
    return m_wave.Play(path);
}

void DemoDialog::OnPlaySound() {
    if (!PlayChime()) GetStatusBar().SetWindowText(L"The sound could not be played");
}

// Posted, so the menu command finishes before the window is closed.
void DemoDialog::OnExit() { PostMessage(WM_CLOSE); }

void DemoDialog::OnRecent(UINT) {}

void DemoDialog::OnClose() {
    // Must precede DestroyWindow, while the window's state can still be read.
    ZuMainDialog::OnClose();  // stores the maximised state
    DestroyWindow();
}

void DemoDialog::PostNcDestroy() {
    // Unregisters the dialog so that a later skin switch does not reach a window that is gone. The
    // message loop ends only if m_bQuitOnClose is still set.
    g_skinMgr.RemoveItem(this);
    if (m_bQuitOnClose) PostQuitMessage(0);
}
