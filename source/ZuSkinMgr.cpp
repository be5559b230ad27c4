// The skin manager.
#include "ZuSkinMgr.h"
#include "ZuAppPref.h"
#include "ZuLanguage.h"
#include "GlobalHelper.h"
#include "ZuTransparentBitmap.h"
#include "ContentPath.h"
#include <vector>

// Finds skin folders, switches between them and shares the bitmaps they supply. Items are
// registered with AddItem, and LoadSkin has them reload from the new folder. Bitmaps are cached by
// path and stay owned by the manager, as do the transparent forms prepared from them. On a switch
// both kinds are first retired, so handles still in use stay valid, and are deleted once the items
// have reloaded.
int ZuSkinMgr::m_bForOstrel = 0;

namespace {

// The folder name a skin is known by: what follows the last separator. Names that
// are no plain folder names ("", "..", a drive, a device) are refused.
bool SkinFolderName(const wchar_t* name, CString& folder) {
    // No separator gives cut = -1, so Mid(0) keeps the whole name; Skins\Blue gives cut = 5 and
    // leaves Blue.
    CString s(name ? name : L"");
    int cut = std::max(s.ReverseFind(L'\\'), s.ReverseFind(L'/'));
    s = s.Mid(cut + 1);
    if (!ContentPath::IsPlainName(s)) return false;
    folder = s;
    return true;
}

struct TitleSearch {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lp) {
    TitleSearch* s = reinterpret_cast<TitleSearch*>(lp);
    // Room for 7 characters and the terminator: a longer title comes back cut to 7, which cannot
    // pass for a 4-character one, so the searched title has to be shorter than 7.
    wchar_t text[8] = {0};
    if (GetWindowTextW(hwnd, text, 8) == (int)wcslen(s->title) && wcscmp(text, s->title) == 0) {
        s->found = hwnd;
        // FALSE ends the enumeration, so the first match stands.
        return FALSE;
    }
    return TRUE;
}

// The first top-level window whose title is exactly the text (FindWindow ignores case).
HWND FindTopLevelWindow(const wchar_t* title) {
    TitleSearch search = {title, NULL};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

ZuSkinMgr::ZuSkinMgr() {}

ZuSkinMgr::~ZuSkinMgr() { ReleaseSkinBitmaps(); }

// The returned handle belongs to the cache: a caller must not delete it, and must fetch it anew
// after a skin change. The upper-case key makes two spellings of one path share a bitmap; a failed
// load is not stored, so the next call tries again.
HBITMAP ZuSkinMgr::GetSkinBitmap(const wchar_t* path) {
    if (!path || !*path) return NULL;
    CString key(path);
    key.MakeUpper();
    void* found = nullptr;
    if (m_bitmaps.Lookup(key, found)) return static_cast<HBITMAP>(found);
    HBITMAP loaded = key.Right(4) == L".BMP" ? GlobalHelper::LoadBitmapPic(path) : GlobalHelper::LoadPictureEx(path);
    if (loaded) m_bitmaps.SetAt(key, loaded);
    return loaded;
}

// Reuses the object for a bitmap and colour already prepared. A bitmap that is not in the cache is
// refused, because prepared objects are retired together with the cached bitmaps.
const ZuTransparentBitmap* ZuSkinMgr::GetTransparentBitmap(HBITMAP sharedBitmap, COLORREF transparent) {
    if (!sharedBitmap) return NULL;
    for (ZuTransparentBitmap* prepared : m_prepared)
        if (prepared->IsPreparedFor(sharedBitmap, transparent)) return prepared;
    bool shared = false;
    CString key;
    void* bitmap = nullptr;
    for (POSITION pos = m_bitmaps.GetStartPosition(); pos && !shared;) {
        m_bitmaps.GetNextAssoc(pos, key, bitmap);
        shared = bitmap == sharedBitmap;
    }
    if (!shared) return NULL;
    ZuTransparentBitmap* prepared = new ZuTransparentBitmap;
    if (!prepared->Prepare(sharedBitmap, transparent)) {
        delete prepared;
        return NULL;
    }
    m_prepared.push_back(prepared);
    return prepared;
}

// Empties the caches without deleting anything, so windows not yet reloaded can still draw with
// the old handles.
void ZuSkinMgr::RetireSkinBitmaps() {
    ++m_nBitmapGeneration;
    CString key;
    void* bitmap = nullptr;
    for (POSITION pos = m_bitmaps.GetStartPosition(); pos;) {
        m_bitmaps.GetNextAssoc(pos, key, bitmap);
        m_retiredBitmaps.push_back(static_cast<HBITMAP>(bitmap));
    }
    m_bitmaps.RemoveAll();
    m_retiredPrepared.insert(m_retiredPrepared.end(), m_prepared.begin(), m_prepared.end());
    m_prepared.clear();
}

void ZuSkinMgr::DeleteRetiredBitmaps() {
    // Prepared objects go before the bitmaps they were made from.
    for (ZuTransparentBitmap* prepared : m_retiredPrepared) delete prepared;
    m_retiredPrepared.clear();
    for (HBITMAP bitmap : m_retiredBitmaps) ::DeleteObject(bitmap);
    m_retiredBitmaps.clear();
}

void ZuSkinMgr::ReleaseSkinBitmaps() {
    RetireSkinBitmaps();
    DeleteRetiredBitmaps();
}

void ZuSkinMgr::SetSkinLibPath(const wchar_t* path) { m_strSkinLibPath = path ? path : L""; }

int ZuSkinMgr::LoadSkinList() {
    m_skinList.RemoveAll();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(m_strSkinLibPath + L"\\*.*", &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0) continue;
        m_skinList.AddTail(m_strSkinLibPath + L"\\" + data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return (int)m_skinList.GetCount();
}

CString ZuSkinMgr::GetSkinPath(int index) {
    if (index < 0 || index >= (int)m_skinList.GetCount()) return CString();
    POSITION pos = m_skinList.FindIndex(index);
    return pos ? m_skinList.GetAt(pos) : CString();
}

int ZuSkinMgr::LoadSkin(const wchar_t* name) {
    CString folder;
    if (!SkinFolderName(name, folder)) return 0;
    m_strCurSkin = folder;
    m_strCurSkinPath = g_pref.GetAppDir() + L"\\Skin\\" + m_strCurSkin;
    CString ini = m_strCurSkinPath + L"\\skin.ini";
    // Without skin.ini nothing is retired, so the cached bitmaps stay in use.
    if (GetFileAttributesW(ini) == INVALID_FILE_ATTRIBUTES) return 0;
    ZuSkinInfo::InitINIFile(ini);
    // Has to come before the items reload: otherwise GetSkinBitmap would return the old bitmaps
    // when the same skin is loaded again.
    RetireSkinBitmaps();

    // Items may register or unregister while they reload: walk a snapshot and ask
    // only those still registered.
    std::vector<ZuSkinItem*> items;
    for (POSITION pos = m_itemList.GetHeadPosition(); pos;)
        items.push_back(static_cast<ZuSkinItem*>(m_itemList.GetNext(pos)));
    int result = 1;
    for (ZuSkinItem* item : items) {
        if (!FindItem(item)) continue;
        if (!item->LoadSkin(m_strCurSkinPath)) {
            result = 0;
            break;
        }
    }
    // After a failure the items behind the failing one may still use old bitmaps, so the retired
    // ones wait for the next successful load or the destructor.
    if (result) DeleteRetiredBitmaps();
    HWND listener = FindTopLevelWindow(L"dddd");
    if (listener) PostMessageW(listener, WM_USER + 10, 0, 0);
    return result;
}

CString ZuSkinMgr::GetLangFilename(ZuLanguage& language, const wchar_t* fileName) {
    CString path;
    if (!ContentPath::Join(m_strCurSkinPath, fileName ? fileName : L"", path)) return CString();
    return ZuLanguage::GetLangFilename(language, path, TRUE);
}

int ZuSkinMgr::AddItem(ZuSkinItem* item) {
    if (!item || FindItem(item)) return 0;
    m_itemList.AddTail(item);
    return 1;
}

int ZuSkinMgr::RemoveItem(ZuSkinItem* item) {
    POSITION pos = FindItem(item);
    if (!pos) return 0;
    m_itemList.RemoveAt(pos);
    return 1;
}

POSITION ZuSkinMgr::FindItem(ZuSkinItem* item) { return item ? m_itemList.Find(item) : NULL; }
