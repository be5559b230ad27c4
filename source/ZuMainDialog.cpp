// ZuMainDialog: the host's main window base.
#include "ZuMainDialog.h"
#include "GlobalHelper.h"
#include "ZuAboutDlg.h"
#include "ZuAffiliate.h"
#include "ZuAppPref.h"
#include "ZuChooseSkinDlg.h"
#include "ZuHyperLink.h"
#include "ZuLanguage.h"
#include "ZuSkinMgr.h"
#include "ZuUpdateCheck.h"
#include <shlobj.h>

// Gives a skinned main window its status bar, saved placement, skin and language popups, tray icon
// and update check. OnInitDialog prepares most of this once the window exists; OnDestroy removes
// the icon and waits briefly for the update thread. The popups are rebuilt at remembered positions
// after a new choice. The TraySet methods only fill members, which TrayShow and TrayUpdate hand to
// the shell. An update check goes from a one-shot timer to a worker thread, whose posted command
// starts the updater; a second timer then polls a preference value for the outcome.
IMPLEMENT_DYNAMIC(ZuMainDialog, ZuSkinDialog)

BEGIN_MESSAGE_MAP(ZuMainDialog, ZuSkinDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_COMMAND(ID_ZU_CHECK_UPDATE, OnHelpUpdate)
    ON_MESSAGE(WM_ZU_TRAYNOTIFY, OnTrayNotify)
    ON_COMMAND(ID_ZU_CHOOSE_SKIN, OnChooseSkin)
    ON_COMMAND(ID_ZU_HELP_CONTENTS, OnHelpContents)
    ON_COMMAND(ID_ZU_HELP_ABOUT, OnAbout)
    ON_COMMAND(ID_ZU_TRAY_ABOUT, OnAbout)
    ON_COMMAND(ID_ZU_HELP_SUPPORT, OnSupport)
    ON_COMMAND(ID_ZU_TRAY_RESTORE, OnTrayRestoreCommand)
    ON_COMMAND(ID_ZU_TRAY_EXIT, OnTrayExitCommand)
    ON_COMMAND_RANGE(ID_ZU_SKIN_FIRST, ID_ZU_SKIN_LAST, OnSkinSelection)
    ON_COMMAND_RANGE(ID_ZU_LANGUAGE_FIRST, ID_ZU_LANGUAGE_LAST, OnLanguageSelection)
    ON_COMMAND_RANGE(SC_SIZE, SC_RESTORE, OnTitleBarSysMenu)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, OnUpdateTitleBarSysMenu)
END_MESSAGE_MAP()

namespace {

// Comes back as wParam of the tray message, where OnTrayNotify compares it. It must not be 0,
// because OnDestroy takes a zero uID to mean that there is no icon to delete.
const UINT kTrayIconId = 1;
const int kStatusBarId = 0xFFFF;
const wchar_t kChristmas[] = L"Christmas";
const UINT kUpdateResultPeriodMs = 100;
const UINT kUpdateWorkerDelayMs = 60000;
// How long a closing window waits for a query still on the wire.
const DWORD kUpdateWorkerWaitMs = 3000;
// Both the value written before a run and the default for a missing entry, so "not written yet"
// and "not there" read alike in PollUpdateResult.
const DWORD kNoUpdateResult = 0xFFFFFFFF;
const wchar_t kUpdateSection[] = L"Vup";

// A plain function, because a member function such as CMenu::TrackPopupMenu does not fit the type
// of s_pfnTrackPopupMenu.
BOOL DefaultTrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner) {
    return menu->TrackPopupMenu(flags, x, y, owner);
}

INT_PTR DefaultRunModal(CDialog* dialog) { return dialog->DoModal(); }

}  // namespace

// The tray, popup tracking, modal dialogs and the updater start go through these four pointers.
// They are static, so replacing one changes it for every window of this class.
BOOL(WINAPI* ZuMainDialog::s_pfnShellNotifyIcon)(DWORD, PNOTIFYICONDATAW) = ::Shell_NotifyIconW;
BOOL (*ZuMainDialog::s_pfnTrackPopupMenu)(CMenu*, UINT, int, int, CWnd*) = DefaultTrackPopupMenu;
INT_PTR (*ZuMainDialog::s_pfnRunModal)(CDialog*) = DefaultRunModal;
HINSTANCE(WINAPI* ZuMainDialog::s_pfnShellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT) = ::ShellExecuteW;

ZuMainDialog::ZuMainDialog(UINT templateId, CWnd* pParent)
    : ZuSkinDialog(templateId, pParent),
      m_pLangParentMenu(NULL),
      m_nStatusBarHeight(21),
      m_pLangMenu(NULL),
      m_pSkinMenu(NULL),
      m_nMenuId(0),
      m_langMenuPos(0),
      m_skinMenuPos(0),
      m_bSkinItem(TRUE),
      m_bShowStatusBar(TRUE),
      m_bTrayShown(FALSE),
      m_nTrayDefaultItem(0),
      m_nLangMenuCount(0),
      m_pUpdateThread(NULL),
      m_dwUpdateError(0) {
    ZeroMemory(&m_nid, sizeof m_nid);
    // The first version of this platform's structure (152 bytes only on 32-bit Windows).
    m_nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
    m_nid.uID = kTrayIconId;
    // uFlags tells the shell which members are valid. TraySetIcon and TraySetToolTip add their own
    // bits, so an icon or tip that was not set is not read.
    m_nid.uFlags = NIF_MESSAGE;
    m_nid.uCallbackMessage = WM_ZU_TRAYNOTIFY;
}

ZuMainDialog::~ZuMainDialog() {
    // The popups' handles belong to the menus they were put in.
    for (CMenu** popup : {&m_pSkinMenu, &m_pLangMenu}) {
        // CMenu's destructor destroys a handle it still holds, so without Detach the popup would
        // vanish from under the menu that contains it.
        if (*popup) (*popup)->Detach();
        delete *popup;
        *popup = NULL;
    }
    m_trayMenu.DestroyMenu();
    // Repeated from OnDestroy, so that removal does not depend on the window having received
    // WM_DESTROY.
    g_skinMgr.RemoveItem(this);
    ReleaseUpdateWorker();
}

// --- start ---

BOOL ZuMainDialog::OnInitDialog() {
    // Read once here: a derived class that wants no registration has to clear m_bSkinItem before
    // the dialog is initialised.
    if (m_bSkinItem) g_skinMgr.AddItem(this);
    BOOL result = ZuSkinDialog::OnInitDialog();
    // The empty rectangle is enough for now, as PlaceChildren gives the bar its position and
    // height.
    m_wndStatusBar.Create(L"status bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStatusBarId);
    m_wndStatusBar.ShowWindow(m_bShowStatusBar ? SW_SHOW : SW_HIDE);
    PlaceWindow();
    // SetLangMenu and SetSkinMenu hand out these ids at run time for names found on the spot, so a
    // missing translation is expected for them.
    g_language.SetMissingIgnore(LST_MENU, ID_ZU_LANGUAGE_FIRST, ID_ZU_LANGUAGE_LAST);
    g_language.SetMissingIgnore(LST_MENU, ID_ZU_SKIN_FIRST, ID_ZU_SKIN_LAST);
    SetWindowText(g_pref.GetProductName());
    g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    // The shell sends its notifications to this handle, which exists only from here on; TrayShow
    // is of use after this point.
    m_nid.hWnd = m_hWnd;
    m_nid.uID = kTrayIconId;
    // Drops a menu given earlier through TraySetMenu, so a derived class that wants its own tray
    // menu has to set it after this method has run.
    m_trayMenu.DestroyMenu();
    m_trayMenu.LoadMenu(IDR_ZU_TRAY_MENU);
    SmartCheckUpdate();
    return result;
}

// Without a stored rectangle the window gets its initial size in the middle; otherwise the stored
// rectangle and the maximised flag decide.
void ZuMainDialog::PlaceWindow() {
    CString saved = g_pref.GetString(L"window_rect", NULL, L"");
    if (saved.IsEmpty()) {
        MoveWindow(0, 0, m_sizeInit.cx, m_sizeInit.cy, TRUE);
        GetWindowRect(&m_rcRestore);
        CenterWindow();
        return;
    }
    m_rcRestore = GlobalHelper::S2Rect(saved);
    // OnClose writes the key with this same spelling; changing one place alone would lose the
    // state.
    m_bMaximized = g_pref.GetInt(L"maximumed", NULL, 0) != 0;
    if (m_bMaximized)
        MaximumWindow();
    else
        RestoreWindow();
}

// Tries the last used skin, then "Default", then each folder of the skin library until one loads.
// The result is 1 in every case, so it does not tell a caller whether a skin was found.
int ZuMainDialog::InitSkin() {
    CString last = g_pref.GetString(L"last_skin", NULL, L"");
    if (last.IsEmpty()) last = L"Default";
    if (g_skinMgr.LoadSkin(last) || g_skinMgr.LoadSkin(L"Default")) return 1;
    const CString library = g_pref.GetAppDir() + L"\\Skin";
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(library + L"\\*.*", &data);
    if (find == INVALID_HANDLE_VALUE) return 1;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        // These two entries stand for the library folder itself and its parent, which are no
        // skins.
        if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0) continue;
        // Leaves by break rather than return, so that the search handle is still closed below.
        if (g_skinMgr.LoadSkin(data.cFileName)) break;
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return 1;
}

// --- skin ---

int ZuMainDialog::LoadSkin(const wchar_t* skinFolder) {
    ZuSkinInfo& skin = GetSkinInfo();
    // Reads from the skin manager's current path, not from skinFolder, which is just passed on to
    // the base class. The manager must therefore have switched to the new skin before this is
    // called.
    skin.Load(g_skinMgr.GetCurrentSkinPath());
    m_nMenuBarAlign = skin.GetInt(L"MenuBarAlignment", 1);
    // On an early load the bar may have no window yet, and then there is nothing to measure again.
    if (m_menuBar.CWnd::GetSafeHwnd()) {
        SetMenuBar(0);
        m_menuBar.UpdateMenuData();
    }
    const CString section = GetIniSection();
    CString statusBg = skin.GetString(L"StatusBarBg", L"", section);
    // A skin that names no picture leaves the bar's present one in place.
    if (!statusBg.IsEmpty()) {
        m_wndStatusBar.SetBgMode(ZPM_STRETCH);
        m_wndStatusBar.SetPictureFile(g_skinMgr.GetLangFilename(g_language, statusBg));
    }
    // The current height serves as the default, so a skin without this key keeps what was set
    // before: 21 until some skin gives another value.
    m_nStatusBarHeight = skin.GetInt(L"StatusBarHeight", m_nStatusBarHeight, section);
    return ZuSkinDialog::LoadSkin(skinFolder);
}

// Cuts the status bar off the bottom of the children's area: with a bottom of 400 and a height of
// 21, the bar starts at 379 and the children end there. Since m_rcChildren shrinks on every call,
// this relies on the base class setting it afresh first.
void ZuMainDialog::PlaceChildren() {
    ZuSkinDialog::PlaceChildren();
    if (!m_wndStatusBar.GetSafeHwnd() || !m_bShowStatusBar) return;
    const CRect& r = m_rcChildren;
    m_wndStatusBar.SetWindowPos(NULL, r.left, r.bottom - m_nStatusBarHeight, r.Width(), m_nStatusBarHeight,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    m_rcChildren.bottom -= m_nStatusBarHeight;
}

// Before the bar exists only the wish is stored, and OnInitDialog applies it. Later calls lay out
// the children again, because their area grows or shrinks by the bar's height.
void ZuMainDialog::ShowStatusBar(BOOL show) {
    m_bShowStatusBar = show;
    if (!m_wndStatusBar.GetSafeHwnd()) return;
    m_wndStatusBar.ShowWindow(show ? SW_SHOW : SW_HIDE);
    PlaceChildren();
}

// --- menus ---

BOOL ZuMainDialog::ReplaceItemByPopup(CMenu* target, int itemPos, CMenu* popup) {
    // On FALSE the popup has not been put anywhere and still belongs to the caller's CMenu object.
    if (!target || !target->GetSafeHmenu() || itemPos < 0 || itemPos >= (int)target->GetMenuItemCount()) return FALSE;
    CString text;
    target->GetMenuString((UINT)itemPos, text, MF_BYPOSITION);
    // RemoveMenu, unlike DeleteMenu, leaves the handle of an old submenu alive. The callers still
    // hold that popup in a CMenu and release it afterwards through ReleasePopup.
    target->RemoveMenu((UINT)itemPos, MF_BYPOSITION);
    return target->InsertMenu((UINT)itemPos, MF_BYPOSITION | MF_POPUP, (UINT_PTR)popup->GetSafeHmenu(), text);
}

void ZuMainDialog::ReleasePopup(CMenu*& popup, CMenu* target) {
    if (!popup) return;
    // A popup that is still in the menu belongs to it.
    bool inMenu = false;
    if (target && target->GetSafeHmenu()) {
        for (UINT i = 0; i < target->GetMenuItemCount() && !inMenu; ++i)
            inMenu = ::GetSubMenu(target->GetSafeHmenu(), (int)i) == popup->GetSafeHmenu();
    }
    // After Detach the target keeps the handle and destroys it with itself. Without Detach, the
    // delete below destroys the handle too, which is right for a popup that no menu contains.
    if (inMenu) popup->Detach();
    delete popup;
    popup = NULL;
}

// Turns a name such as "Christmas2" into the text with id IDS_ZU_CHRISTMAS + 2. With no digits
// after the word _wtoi gives 0 and so the base id; a name without the word, or without a
// translation, is shown as it is.
CString ZuMainDialog::SkinItemText(ZuSkinInfo& info) {
    CString name = info.GetName();
    int at = name.Find(kChristmas);
    if (at < 0) return name;
    const int n = _wtoi(name.Mid(at + (int)wcslen(kChristmas)));
    CString translated = g_language.GetString(IDS_ZU_CHRISTMAS + n);
    return translated.IsEmpty() ? name : translated;
}

// Remembers its arguments, so that OnSkinSelection and RefreshLanguage can build the popup again
// in the same place.
int ZuMainDialog::SetSkinMenu(int menuId, int subMenuPos, int itemPos) {
    m_nMenuId = menuId;
    // Two positions in one value: submenu 2 and item 5 give 0x00050002, which LOWORD and HIWORD
    // take apart again.
    m_skinMenuPos = MAKELONG(subMenuPos, itemPos);
    CMenu* target = m_menuBar.GetSubMenu(subMenuPos);
    CMenu* previous = m_pSkinMenu;
    m_pSkinMenu = new CMenu;
    m_pSkinMenu->CreatePopupMenu();
    m_skinMenuPaths.RemoveAll();
    const int count = g_skinMgr.LoadSkinList();
    // The index i ties together the manager's list, the command id and m_skinMenuPaths. Skins
    // beyond the id range are left out, as their commands would not reach OnSkinSelection.
    for (int i = 0; i < count && ID_ZU_SKIN_FIRST + i <= ID_ZU_SKIN_LAST; ++i) {
        const CString path = g_skinMgr.GetSkinPath(i);
        ZuSkinInfo info;
        info.SetLanguage(&g_language);
        info.Load(path);
        if (info.GetName().IsEmpty()) {
            // The empty entry keeps later indexes in step: if skin 1 has no name, skin 2 still has
            // id ID_ZU_SKIN_FIRST + 2 and its path at index 2. OnSkinSelection rejects empty
            // paths.
            m_skinMenuPaths.Add(L"");
            continue;
        }
        m_skinMenuPaths.Add(path);
        UINT flags = MF_STRING;
        if (path.CompareNoCase(g_skinMgr.GetCurrentSkinPath()) == 0) flags |= MF_CHECKED;
        m_pSkinMenu->AppendMenu(flags, ID_ZU_SKIN_FIRST + i, SkinItemText(info));
    }
    ReplaceItemByPopup(target, itemPos, m_pSkinMenu);
    // Comes after the replacement: the previous popup is then no longer in the target, so
    // ReleasePopup destroys its handle as well.
    ReleasePopup(previous, target);
    g_language.TranslateMenu(m_menuBar.GetMenu(), menuId, 1);
    return 1;
}

// A menu passed in once is remembered and wins from then on, which lets OnLanguageSelection
// rebuild the popup with NULL.
CMenu* ZuMainDialog::LanguageTarget(CMenu* given, int subMenuPos) {
    if (given) m_pLangParentMenu = given;
    if (m_pLangParentMenu) return m_pLangParentMenu;
    return m_menuBar.GetSubMenu(subMenuPos);
}

// Works like SetSkinMenu, except that the popup can sit in a menu outside the bar. Both methods
// store menuId in the same member, so they should be called with the same value.
int ZuMainDialog::SetLangMenu(int menuId, int subMenuPos, int itemPos, CMenu* menu) {
    m_langMenuPos = MAKELONG(subMenuPos, itemPos);
    m_nMenuId = menuId;
    CMenu* target = LanguageTarget(menu, subMenuPos);
    CMenu* previous = m_pLangMenu;
    m_pLangMenu = new CMenu;
    m_pLangMenu->CreatePopupMenu();
    const DWORD count = g_language.GetNumLanguageStrings();
    // Counts the items really added; OnLanguageSelection accepts no index beyond it.
    m_nLangMenuCount = 0;
    const CString current = g_language.GetLanguage();
    for (DWORD i = 0; i < count && ID_ZU_LANGUAGE_FIRST + i <= ID_ZU_LANGUAGE_LAST; ++i) {
        CString name = g_language.GetLanguageString(i);
        UINT flags = MF_STRING | (name.CompareNoCase(current) == 0 ? MF_CHECKED : MF_UNCHECKED);
        m_pLangMenu->AppendMenu(flags, ID_ZU_LANGUAGE_FIRST + i, name);
        ++m_nLangMenuCount;
    }
    ReplaceItemByPopup(target, itemPos, m_pLangMenu);
    ReleasePopup(previous, target);
    if (m_pLangParentMenu)
        g_language.TranslateMenu(m_pLangParentMenu, -1, 0);
    else
        g_language.TranslateMenu(m_menuBar.GetMenu(), menuId, 1);
    return 1;
}

void ZuMainDialog::OnSkinSelection(UINT id) {
    const int index = (int)id - ID_ZU_SKIN_FIRST;
    // Only the skins the menu was built from.
    if (index < 0 || index >= m_skinMenuPaths.GetSize() || m_skinMenuPaths[index].IsEmpty()) return;
    ZuSkinInfo info;
    info.Load(m_skinMenuPaths[index]);
    // Choosing the skin already in use costs no reload.
    if (info.GetPath() == g_skinMgr.GetCurrentSkinPath()) return;
    g_skinMgr.LoadSkin(info.GetPath());
    // Rebuilt so that the check mark moves to the new skin.
    SetSkinMenu(m_nMenuId, LOWORD(m_skinMenuPos), HIWORD(m_skinMenuPos));
    g_pref.PutString(L"last_skin", g_skinMgr.GetCurrentSkin());
}

void ZuMainDialog::OnLanguageSelection(UINT id) {
    const int index = (int)id - ID_ZU_LANGUAGE_FIRST;
    // Checked against the menu as it was built and against the list as it is now, since the two
    // can differ in length.
    if (index < 0 || index >= m_nLangMenuCount || index >= (int)g_language.GetNumLanguageStrings()) return;
    // The list's own name: a translated menu text could name no language file.
    g_language.SetLanguage(g_language.GetLanguageString((DWORD)index));
    g_pref.PutString(L"language", g_language.GetLanguage());
    // Has to follow SetLanguage, because the check mark is set by comparing each name with the
    // current language.
    SetLangMenu(m_nMenuId, LOWORD(m_langMenuPos), HIWORD(m_langMenuPos), NULL);
    RefreshLanguage();
}

void ZuMainDialog::RefreshLanguage() {
    ZuSkinDialog::RefreshLanguage();
    // Skin pictures can depend on the language, as the status bar's does through GetLangFilename,
    // so the same skin is loaded once more.
    if (!g_skinMgr.GetCurrentSkinPath().IsEmpty()) g_skinMgr.LoadSkin(g_skinMgr.GetCurrentSkinPath());
    SetWindowText(g_pref.GetProductName());
    // Skipped when no skin popup was ever built, as the remembered positions mean nothing then.
    if (m_pSkinMenu) SetSkinMenu(m_nMenuId, LOWORD(m_skinMenuPos), HIWORD(m_skinMenuPos));
}

// --- window state ---

void ZuMainDialog::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows uses the low four bits of a system command itself: 0xF032, for example, is
    // SC_MAXIMIZE (0xF030) from a double click on the caption.
    const UINT command = nID & 0xFFF0;
    // Decided before the base class acts, because carrying out the command can change both states
    // that are tested here.
    const bool store = (command == SC_MAXIMIZE && !IsIconic()) || (command == SC_MINIMIZE && !m_bMaximized);
    ZuSkinDialog::OnSysCommand(nID, lParam);
    if (store && ::IsWindow(m_hWnd)) g_pref.PutString(L"window_rect", GlobalHelper::Rect2S(m_rcRestore));
}

void ZuMainDialog::MaximumWindow() {
    if (GetTitleBar()) GetTitleBar()->GetSysMenuWnd()->SetPicId(1, 3);
    ZuSkinDialog::MaximumWindow();
}

void ZuMainDialog::RestoreWindow() {
    if (GetTitleBar()) GetTitleBar()->GetSysMenuWnd()->SetPicId(1, 1);
    ZuSkinDialog::RestoreWindow();
}

void ZuMainDialog::OnClose() {
    g_pref.PutInt(L"maximumed", m_bMaximized ? 1 : 0);
    CMenu* target = m_pLangParentMenu ? m_pLangParentMenu : m_menuBar.GetSubMenu(LOWORD(m_langMenuPos));
    // Done while the menu that holds the popup still exists, as ReleasePopup has to search it.
    ReleasePopup(m_pLangMenu, target);
    CDialog::OnCancel();
}

void ZuMainDialog::OnDestroy() {
    // The shell finds the icon by window handle and id, so it must go while the window is valid;
    // otherwise a dead icon would stay in the tray for a while.
    if (m_bTrayShown && m_nid.hWnd && m_nid.uID) {
        s_pfnShellNotifyIcon(NIM_DELETE, &m_nid);
        m_bTrayShown = FALSE;
    }
    g_skinMgr.RemoveItem(this);
    // Can hold up the closing window for up to kUpdateWorkerWaitMs when a query is running.
    ReleaseUpdateWorker();
    ZuSkinDialog::OnDestroy();
}

void ZuMainDialog::OnTitleBarSysMenu(UINT id) {
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    // A menu command carries no position, while WM_SYSCOMMAND expects the cursor's screen
    // coordinates in lParam.
    SendMessage(WM_SYSCOMMAND, id, MAKELPARAM(cursor.x, cursor.y));
}

// Restoring is offered only for a maximised window, and sizing, moving and maximising only for one
// that is not. While the window is minimised the items are left as they are.
void ZuMainDialog::OnUpdateTitleBarSysMenu(CCmdUI* pCmdUI) {
    if (IsIconic()) return;
    switch (pCmdUI->m_nID) {
    case SC_RESTORE: pCmdUI->Enable(m_bMaximized); break;
    case SC_MAXIMIZE:
    case SC_SIZE:
    case SC_MOVE: pCmdUI->Enable(!m_bMaximized); break;
    default: pCmdUI->Enable(TRUE); break;
    }
}

BOOL ZuMainDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_SYSCHAR) {
        // The skinned bar is not a system menu, so Windows does not find its mnemonics. Alt+F
        // arrives here as the character f and is looked up by RelaySysCommand; the message is
        // consumed whether or not an item matches.
        if (m_menuBar.CWnd::GetSafeHwnd()) m_menuBar.RelaySysCommand(SC_KEYMENU, (LPARAM)pMsg->wParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// --- commands ---

void ZuMainDialog::OnChooseSkin() {
    ZuChooseSkinDlg chooser(this);
    s_pfnRunModal(&chooser);
}

void ZuMainDialog::OnHelpContents() { ZuAffiliate::GoToHelpUrl(); }

// Ignores the topic, so every help request made through this method opens the same page as the
// contents command.
void ZuMainDialog::HtmlHelp(DWORD_PTR, UINT) { ZuAffiliate::GoToHelpUrl(); }

void ZuMainDialog::OnAbout() {
    ZuAboutDlg about(this);
    about.SetImagePath(m_strAboutImage);
    s_pfnRunModal(&about);
}

void ZuMainDialog::OnSupport() { ZuHyperLink::GotoURL(ZuAffiliate::GetSupportUrl(), SW_SHOW); }

CString ZuMainDialog::GetVupDestDir() {
    wchar_t documents[MAX_PATH] = {0};
    ::SHGetSpecialFolderPathW(NULL, documents, CSIDL_PERSONAL, FALSE);
    const _AppInfo& info = g_pref.GetAppInfo();
    CString folder;
    // GetString is needed because Format takes plain pointers through its variable arguments. The
    // result ends in a backslash.
    folder.Format(L"%s\\%s\\%s\\", documents, info[AI_COMPANY_FOLDER].GetString(), info[AI_PRODUCT_FOLDER].GetString());
    return folder;
}

// --- tray ---

BOOL ZuMainDialog::TraySetIcon(HICON icon) {
    // Changes m_nid alone; an icon already in the tray needs TrayUpdate to show it. The handle is
    // not destroyed by this class and must stay valid while it is in use.
    if (!icon) return FALSE;
    m_nid.hIcon = icon;
    m_nid.uFlags |= NIF_ICON;
    return TRUE;
}

BOOL ZuMainDialog::TraySetIcon(UINT resId) { return TraySetIcon(MAKEINTRESOURCEW(resId)); }

BOOL ZuMainDialog::TraySetIcon(LPCTSTR resName) {
    HINSTANCE module = AfxFindResourceHandle(resName, (LPCWSTR)RT_GROUP_ICON);
    // A resource that is not found gives NULL, and the overload above then returns FALSE and keeps
    // the former icon.
    HICON icon = module ? ::LoadIconW(module, resName) : NULL;
    return TraySetIcon(icon);
}

void ZuMainDialog::TraySetToolTip(LPCTSTR tip) {
    // The first version of the structure has room for 64 characters including the end mark, so a
    // longer tip is cut to 63.
    lstrcpynW(m_nid.szTip, tip ? tip : L"", 64);
    m_nid.uFlags |= NIF_TIP;
}

// Takes over the menu handle: it is destroyed with m_trayMenu or by the next call, and the caller
// must not destroy it.
BOOL ZuMainDialog::TraySetMenu(HMENU menu, UINT) {
    if (!menu) return FALSE;
    m_trayMenu.DestroyMenu();
    return m_trayMenu.Attach(menu);
}

BOOL ZuMainDialog::TraySetMenu(UINT resId, UINT unused) { return TraySetMenu(MAKEINTRESOURCEW(resId), unused); }

BOOL ZuMainDialog::TraySetMenu(LPCTSTR resName, UINT unused) {
    CMenu loaded;
    if (!loaded.LoadMenu(resName)) return FALSE;
    // Detach hands the handle on; otherwise the destructor of the local CMenu would destroy the
    // menu just stored.
    return TraySetMenu(loaded.Detach(), unused);
}

BOOL ZuMainDialog::TrayShow() {
    if (m_bTrayShown) return FALSE;
    // The flag follows the shell's answer, so after a failed add the call can simply be repeated.
    BOOL result = s_pfnShellNotifyIcon(NIM_ADD, &m_nid);
    if (result) m_bTrayShown = TRUE;
    return result;
}

BOOL ZuMainDialog::TrayHide() {
    if (!m_bTrayShown) return FALSE;
    BOOL result = s_pfnShellNotifyIcon(NIM_DELETE, &m_nid);
    if (result) m_bTrayShown = FALSE;
    return result;
}

BOOL ZuMainDialog::TrayUpdate() {
    if (!m_bTrayShown) return FALSE;
    return s_pfnShellNotifyIcon(NIM_MODIFY, &m_nid);
}

void ZuMainDialog::TrayRestore() {
    // Nothing changes if no icon is shown or the shell refuses to remove it; the window appears
    // only once the icon is gone.
    if (!m_bTrayShown || !s_pfnShellNotifyIcon(NIM_DELETE, &m_nid)) return;
    m_bTrayShown = FALSE;
    ShowWindow(SW_SHOW);
}

// Posted rather than sent, so that the tray command has returned before the window starts to
// close.
void ZuMainDialog::TrayExit() { PostMessage(WM_CLOSE); }

void ZuMainDialog::OnTrayLButtonDblClk(CPoint) { TrayRestore(); }

void ZuMainDialog::OnTrayRButtonDown(CPoint point) {
    // The popup is the first submenu of the tray menu, so a menu whose top level holds plain items
    // shows nothing.
    CMenu* popup = m_trayMenu.GetSubMenu(0);
    if (!popup) return;
    // The shell closes a tracked menu on an outside click only for the foreground
    // window, and only after a message has followed the tracking.
    SetForegroundWindow();
    s_pfnTrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, point.x, point.y, this);
    PostMessage(WM_NULL);
    popup->SetDefaultItem((UINT)m_nTrayDefaultItem, TRUE);
}

LRESULT ZuMainDialog::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != kTrayIconId) return 0;
    // In this version of the tray protocol lParam holds just the mouse message, so the position
    // has to be asked for.
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    switch ((UINT)lParam) {
    case WM_LBUTTONDBLCLK: OnTrayLButtonDblClk(cursor); break;
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU: OnTrayRButtonDown(cursor); break;
    default: break;
    }
    return 1;
}

void ZuMainDialog::OnTrayRestoreCommand() { TrayRestore(); }

void ZuMainDialog::OnTrayExitCommand() { TrayExit(); }

// --- online update check ---

BOOL ZuMainDialog::IsUpdateCheckDue(int autoCheck, int interval, const wchar_t* lastCheck, CTime now) {
    if (autoCheck == 0) return FALSE;
    // Interval 1 is a week, 2 is 30 days and any other value a day. With interval 1, a check made
    // six days ago is 518400 seconds old, less than 604800, and no new one is due.
    const int days = interval == 1 ? 7 : interval == 2 ? 30 : 1;
    // A time of 0 counts as never checked, which makes the check due at once.
    const CTime last = GlobalHelper::StrToCTime(lastCheck);
    // A last check in the future is never due.
    return last.GetTime() == 0 || now.GetTime() - last.GetTime() >= (__time64_t)days * 86400;
}

// Only arms a timer; the query itself starts in OnTimer a minute later. Without stored settings
// the check is on and daily.
void ZuMainDialog::SmartCheckUpdate() {
    const int autoCheck = g_pref.GetInt(L"update_set_auto", NULL, 1);
    if (autoCheck == 0) return;
    const int interval = g_pref.GetInt(L"update_set_auto_time", NULL, 0);
    const CString last = g_pref.GetString(L"last_update_time", NULL, L"");
    if (IsUpdateCheckDue(autoCheck, interval, last, CTime::GetCurrentTime()))
        SetTimer(ZU_TIMER_UPDATE_WORKER, kUpdateWorkerDelayMs, NULL);
}

// Runs on the worker thread and touches the window through its handle alone. The command is posted
// because a sent message would block against a window thread that is waiting in
// WaitForUpdateWorker. It arrives in OnHelpUpdate just as the menu command does.
UINT ZuMainDialog::AutoUpdateThread(void* window) {
    try {
        if (ZuUpdateCheck::QueryNewerVersion() && ::IsWindow((HWND)window))
            ::PostMessageW((HWND)window, WM_COMMAND, ID_ZU_CHECK_UPDATE, 0);
    } catch (CException* e) {
        // MFC exceptions are thrown as pointers and have to be deleted by whoever catches them.
        e->Delete();
    } catch (...) {
    }
    return 0;
}

void ZuMainDialog::StartUpdateWorker() {
    // A timeout of 0 only asks whether the last worker has ended, and clears it away if so.
    if (!WaitForUpdateWorker(0)) return;  // one query at a time
    // Started suspended, so that m_bAutoDelete is off before the thread can end; a quick thread
    // could otherwise delete its own object while this method still uses it.
    CWinThread* thread =
        AfxBeginThread(AutoUpdateThread, (void*)m_hWnd, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) return;
    // Kept so that the window can wait for it; deleted once it has ended.
    thread->m_bAutoDelete = FALSE;
    m_pUpdateThread = thread;
    thread->ResumeThread();
}

// TRUE means that no worker is left, either because there was none or because it ended in time and
// was deleted. On FALSE the object stays in m_pUpdateThread and the call can be repeated.
BOOL ZuMainDialog::WaitForUpdateWorker(DWORD timeoutMs) {
    if (!m_pUpdateThread) return TRUE;
    if (::WaitForSingleObject(m_pUpdateThread->m_hThread, timeoutMs) != WAIT_OBJECT_0) return FALSE;
    delete m_pUpdateThread;
    m_pUpdateThread = NULL;
    return TRUE;
}

void ZuMainDialog::ReleaseUpdateWorker() {
    // A worker still waiting for the service after the bound uses nothing of this
    // window but its handle; its thread object is left to it (one small leak).
    if (!WaitForUpdateWorker(kUpdateWorkerWaitMs)) m_pUpdateThread = NULL;
}

void ZuMainDialog::OnHelpUpdate() {
    // A result left by an earlier run would be taken for this run's on the first poll.
    g_pref.PutDWord(L"updateResult", kNoUpdateResult, kUpdateSection);
    const CString program = ZuUpdateCheck::GetUpdaterPath();
    const CString arguments = ZuUpdateCheck::BuildUpdaterCommandLine(GetVupDestDir());
    if (program.IsEmpty() || arguments.IsEmpty()) {
        ZU_LOG_EVENT(L"no safe updater command line: the updater is not started");
    } else {
        const INT_PTR result = (INT_PTR)s_pfnShellExecute(m_hWnd, NULL, program, arguments, NULL, SW_SHOWNORMAL);
        // ShellExecute reports success with a value above 32; smaller ones are error codes, such
        // as 2 for a file that was not found.
        if (result <= 32) {
            CString message;
            message.Format(L"%d", (int)result);
            ZU_LOG_EVENT(message);
        }
    }
    SetTimer(ZU_TIMER_UPDATE_RESULT, kUpdateResultPeriodMs, NULL);
}

void ZuMainDialog::PollUpdateResult() {
    const DWORD code = g_pref.GetDWord(L"updateResult", kUpdateSection, kNoUpdateResult);
    if (code != kNoUpdateResult) HandleUpdateResult(code);
}

// Codes 5000 to 5050 and 550 to 600 are failures: polling stops and the detailed error is kept.
// Code 2 stops the polling without an error. Any other code, 601 for example, leaves the timer
// running for the next poll.
void ZuMainDialog::HandleUpdateResult(DWORD code) {
    const bool failed = (code >= 5000 && code <= 5050) || (code >= 550 && code <= 600);
    if (failed) {
        KillTimer(ZU_TIMER_UPDATE_RESULT);
        m_dwUpdateError = g_pref.GetDWord(L"ErrorCodeForOrvale7", kUpdateSection, 0);
    } else if (code == 2) {
        KillTimer(ZU_TIMER_UPDATE_RESULT);
    }
}

void ZuMainDialog::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == ZU_TIMER_UPDATE_RESULT) {
        PollUpdateResult();
    } else if (nIDEvent == ZU_TIMER_UPDATE_WORKER) {
        // SetTimer repeats until it is killed, so this makes the delayed query happen once.
        KillTimer(ZU_TIMER_UPDATE_WORKER);
        StartUpdateWorker();
    }
    Default();
}
