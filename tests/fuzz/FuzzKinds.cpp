// The kinds of outside input the fuzzing command mutates, each run through every
// reader, loader and painter the library has for it.
#include "FuzzKind.h"
#include <Orvale.h>
#include <INIFile.h>
#include "DialogTemplate.h"
#include "FrameHost.h"
#include "Mutator.h"
#include "PictureSeeds.h"
#include "TestSupport.h"

namespace {

// Both keys lie under "Software\Orvale Fuzz", the tree StoreValues deletes before each write. A
// key placed elsewhere would carry values from one case into the next.
const wchar_t kPrefKey[] = L"Software\\Orvale Fuzz\\Preferences";
const wchar_t kProductKey[] = L"Software\\Orvale Fuzz\\Product";

std::string DemoFile(const wchar_t* relative) { return ReadFileBytes(CString(ORVALE_DEMO_DATA) + L"/" + relative); }

// A file in the application folder, with the folders on its way created.
CString AppFile(const wchar_t* relative) {
    // The relative path needs backslashes: the folder to create is whatever stands before the last
    // one. With forward slashes the cut would fall right after the application folder and the
    // subfolders would not be created.
    CString path = g_pref.GetAppDir() + L"\\" + relative;
    GlobalHelper::ZuUtilCreateDirectory(path.Left(path.ReverseFind(L'\\')));
    return path;
}

void SetUpApplication() {
    // Static because its address is handed to g_pref, so it has to stay valid after this function
    // returns.
    static _AppInfo info;
    info[AI_PRODUCT_NAME] = L"Fuzz Product";
    info[AI_PRODUCT_VERSION] = L"1.0";
    info[AI_PREF_KEY] = kPrefKey;
    info[AI_PRODUCT_REGKEY] = kProductKey;
    g_pref.SetAppInfo(&info);
    InitOrvale(&g_pref, &g_skinMgr, &g_language);
}

void PumpMessages() {
    MSG msg;
    // The limit of 64 keeps a window that posts or repaints without end from holding a case here
    // for ever.
    for (int i = 0; i < 64 && PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A visible skinned dialog with skinned buttons and a menu bar, following skin
// changes; every case paints it to the screen and through WM_PRINTCLIENT.
FrameDialog<3>* s_dialog = nullptr;

// Builds the one dialog that all cases of a child process share. The three buttons start at 10, 75
// and 140, each 60 wide, so they leave gaps of 5 and fit the width of 220. The dialog is not
// deleted, as the child process ends without tearing it down.
void CreateSkinnedDialog() {
    DialogTemplate t(L"Fuzz", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME, 0, 220, 140);
    for (int i = 0; i < 3; ++i)
        t.Add(0x80, (WORD)(kFirstFrameButton + i), L"Button", BS_PUSHBUTTON, (short)(10 + i * 65), 60, 60, 16);
    t.Add(0x82, 0x1F5, L"Static text", 0, 10, 90, 100, 10);
    s_dialog = new FrameDialog<3>;
    s_dialog->CreateIndirect(t.Get(), NULL);
    g_skinMgr.AddItem(s_dialog);
}

void PaintDialog() {
    // Without a window, for instance after a failed creation, there is nothing to paint and the
    // case still counts as run.
    if (!s_dialog || !s_dialog->GetSafeHwnd()) return;
    HWND dialog = s_dialog->GetSafeHwnd();
    // RDW_UPDATENOW paints before the call returns, so a fault in painting falls within the case
    // that caused it. The frame and child flags bring in the caption, border and buttons.
    RedrawWindow(dialog, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Surface surface(320, 240);
    SendMessageW(dialog, WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
    // The children are asked one by one because the flags sent to the dialog do not include
    // PRF_CHILDREN.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT);
    PumpMessages();
}

// --- skin.ini through the skin manager, the skin lookups and a painted dialog ---

std::vector<std::string> SkinSeeds() {
    // The first entry also serves as the valid starting skin.ini in SetUpSkin and SetUpRegistry,
    // so the order matters.
    return {DemoFile(L"Skin/Default/skin.ini"), DemoFile(L"Skin/Ember/skin.ini"), DemoFile(L"Skin/Ocean/skin.ini")};
}

void SetUpSkin() {
    SetUpApplication();
    // Real pictures stand beside the skin.ini, so a mutated file that still names them gets as far
    // as loading and drawing them.
    for (const wchar_t* bitmap : {L"SysMenu.bmp", L"TitleBar.bmp", L"background.bmp", L"button.bmp", L"check_off.bmp",
                                  L"check_on.bmp", L"menubar.bmp"})
        WriteFileBytes(AppFile(CString(L"Skin\\Fuzz\\") + bitmap), DemoFile(CString(L"Skin/Default/") + bitmap));
    WriteFileBytes(AppFile(L"Skin\\Fuzz\\picture.gif"), picture_seeds::File(ORVALE_TEST_DATA, L"red3x2.gif"));
    WriteFileBytes(AppFile(L"Skin\\Fuzz\\picture.jpg"), picture_seeds::File(ORVALE_TEST_DATA, L"blue4x4.jpg"));
    WriteFileBytes(AppFile(L"Skin\\Fuzz\\skin.ini"), SkinSeeds()[0]);
    // The library path comes before LoadSkin, which is given only a skin name. The valid skin is
    // then loaded before the dialog is created, so the dialog starts from a working state.
    g_skinMgr.SetSkinLibPath(AppFile(L"Skin"));
    g_skinMgr.LoadSkin(L"Fuzz");
    CreateSkinnedDialog();
}

// Loads the mutated file through the manager, reads it again through a separate ZuSkinInfo, and
// paints the result. Return values are ignored: a case fails only by a fault or by not ending.
void RunSkin(const std::string& input) {
    WriteFileBytes(AppFile(L"Skin\\Fuzz\\skin.ini"), input);
    g_skinMgr.LoadSkinList();
    g_skinMgr.LoadSkin(L"Fuzz");
    ZuSkinInfo info(g_skinMgr.GetCurrentSkinPath());
    info.GetName();
    _SpacingInfo spacing;
    for (const wchar_t* section : {L"", L"Main", L"Caption", L"Menu", L"PopupMenu", L"CommonDlg"}) {
        info.GetSpacingInfo(&spacing, section);
        // Each key is read both as a number and as a string, whatever its proper type, so text
        // reaches the number parser and the other way round. The section list starts with an empty
        // name for the same reason.
        for (const wchar_t* key : {L"Background", L"BgColor", L"FontName", L"FontSize", L"TitleBarImage", L"TextColor"}) {
            info.GetInt(key, -1, section);
            info.GetString(key, L"", section);
        }
    }
    PaintDialog();
}

// --- .lang files through loading, lookups, translation and localised file names ---

std::vector<std::string> LangSeeds() { return {DemoFile(L"lang/Deutsch.lang"), DemoFile(L"lang/English.lang")}; }

CDialog* s_langDialog = nullptr;
const long kLangDialogId = 0x66;

// Writes a valid Fuzz.lang before Init selects it, so the child starts with a loaded language and
// each case then replaces that file. The dialog holds buttons, a drop-down list and a label, so
// that string lookups meet different kinds of control.
void SetUpLang() {
    SetUpApplication();
    WriteFileBytes(AppFile(L"lang\\English.lang"), DemoFile(L"lang/English.lang"));
    WriteFileBytes(AppFile(L"lang\\Fuzz.lang"), LangSeeds()[0]);
    g_language.Init(g_pref.GetAppDir(), L"Fuzz");
    DialogTemplate t(L"Fuzz", WS_POPUP | WS_CAPTION);
    t.Add(0x80, 1, L"OK", BS_PUSHBUTTON, 10, 10, 50, 14);
    t.Add(0x80, 0x1F4, L"Open", BS_PUSHBUTTON, 70, 10, 50, 14);
    t.Add(0x85, 0x1F6, L"", CBS_DROPDOWNLIST, 10, 30, 80, 60);
    t.Add(0x82, 0x1F7, L"Label", 0, 10, 50, 80, 10);
    s_langDialog = new CDialog;
    s_langDialog->CreateIndirect(t.Get(), NULL);
}

void RunLang(const std::string& input) {
    // Static, so it counts over all cases of one child process: the report is deleted at the 50th,
    // the 100th and so on.
    static int cases = 0;
    // The miss report only grows; a fresh one keeps its duplicate scan short.
    if (++cases % 50 == 0) DeleteFileW(AppFile(L"lang_miss.txt"));
    WriteFileBytes(AppFile(L"lang\\Fuzz.lang"), input);
    g_language.SetLanguage(L"Fuzz");
    // The list includes both ends of the range, 0 and 0xFFFFFFFF, and each id goes to every
    // lookup, including those it was not meant for.
    for (DWORD id : {0x2u, 0x63u, 0x3EAu, 0x3EBu, 0x2713u, 0x8003u, 0x7D0u, 0x650000u, 0x6501F4u, 0u, 0xFFFFFFFFu}) {
        g_language.GetString(id);
        g_language.GetString(id, LST_MENU);
        g_language.GetSubMenuItem(id);
        g_language.GetDialogString(id);
        for (DWORD piece = 0; piece < 4; ++piece) g_language.GetMainMenuItem(id, piece);
    }
    g_language.GetLanguageName();
    g_language.GetRevisionLevel(L"Fuzz");
    // At most the first 64 bytes are used, and fewer if a zero byte comes earlier, because c_str()
    // is read as a terminated string.
    g_language.AsciiToUnicode(CStringA(input.substr(0, 64).c_str()));
    ZuLanguage::GetLangFilename(g_language, AppFile(L"Skin\\Fuzz\\button.bmp"), TRUE);
    ZuLanguage::MakeLangString(g_language, L"skin");
    g_skinMgr.GetLangFilename(g_language, L"button.bmp");
    // The dialog is shared by all cases of the process, so its texts may stem from earlier inputs.
    // A fault here can therefore depend on more than the current input.
    if (s_langDialog && s_langDialog->GetSafeHwnd()) g_language.InitDialogStrings(s_langDialog, kLangDialogId);
    CMenu menu;
    // The menu is built anew for each case and destroyed at the end, so translated texts do not
    // pile up and no handle is left behind.
    menu.Attach(BuildFrameMenu());
    g_language.TranslateMenu(&menu, 0x7D0, TRUE);
    menu.DestroyMenu();
}

// --- bitmaps and pictures through every loader and painter ---

// The file of a case is named after its seed's format, so each loader meets it
// under the name a skin would give it.
const char* s_pictureExtension = ".bmp";

// Splits the seeds by whether their name starts with "bmp". Called with true and with false it
// gives two lists that share no seed and together hold them all.
std::vector<std::string> PictureSeedsWhere(bool bitmaps) {
    std::vector<std::string> seeds;
    for (const PictureSeed& seed : PictureSeeds(ORVALE_TEST_DATA))
        if ((std::string(seed.name).compare(0, 3, "bmp") == 0) == bitmaps) seeds.push_back(seed.bytes);
    return seeds;
}

std::vector<std::string> BitmapSeeds() {
    std::vector<std::string> seeds = PictureSeedsWhere(true);
    seeds.push_back(DemoFile(L"Skin/Default/button.bmp"));
    seeds.push_back(DemoFile(L"Skin/Default/TitleBar.bmp"));
    return seeds;
}
std::vector<std::string> OtherPictureSeeds() { return PictureSeedsWhere(false); }

// Draws one bitmap through the library's fill, stretch and shrink routines. The caller keeps
// ownership of the handle; only the shrunken copy made here is deleted here.
void PaintBitmap(HBITMAP bitmap) {
    // Null is the normal result when a loader rejects a mutated file.
    if (!bitmap) return;
    Surface surface(96, 64);
    // One target is 7 by 5 and the other 87 by 57, both inside the 96 by 64 surface, so a picture
    // between those sizes is both shrunk and enlarged.
    CRect small(0, 0, 7, 5), large(3, 2, 90, 60);
    for (CRect* rect : {&small, &large}) {
        GlobalHelper::FillExtRect(surface.DC(), *rect, bitmap, -1, -1);
        GlobalHelper::FillExtRect(surface.DC(), *rect, bitmap, 5, 3);
        GlobalHelper::FillRect(surface.DC(), *rect, bitmap, 0);
        GlobalHelper::DrawPicture(surface.DC(), bitmap, rect, 0);
    }
    CSize size = GlobalHelper::GetBitmapSize(bitmap);
    // A mutated header can claim any size. The limit of 4096 bounds the work and keeps the halved
    // sizes within a WORD; rounding up turns 5 into 3 and keeps 1 at 1, so a side never becomes 0.
    if (size.cx > 0 && size.cy > 0 && size.cx <= 4096 && size.cy <= 4096) {
        HBITMAP shrunk = GlobalHelper::ShrinkBitmap(bitmap, (WORD)((size.cx + 1) / 2), (WORD)((size.cy + 1) / 2));
        if (shrunk) DeleteObject(shrunk);
    }
}

// Puts one file through each loader in turn: first the direct ones, then the skin manager, a skin
// item and a dialog button. The extension comes from s_pictureExtension, which RunBitmap and
// RunOtherPicture must set before the call.
void RunPicture(const std::string& input) {
    const CString name = CString(L"fuzz") + CString(s_pictureExtension);
    const CString path = AppFile(L"Skin\\Fuzz\\" + name);
    WriteFileBytes(path, input);
    for (int depth : {0, 32}) {
        IPicture* picture = NULL;
        GlobalHelper::LoadPicture(NULL, path, depth, &picture);
        if (picture) picture->Release();
    }
    // Both loaders run before the first bitmap is painted, because the list is built before the
    // loop starts. Each handle is deleted after painting.
    for (HBITMAP bitmap : {GlobalHelper::LoadPictureEx(path), GlobalHelper::LoadBitmapPic(path)}) {
        PaintBitmap(bitmap);
        if (bitmap) DeleteObject(bitmap);
    }
    CBitmap owned;
    GlobalHelper::LoadBitmapFile(path, owned);
    HRGN region = GlobalHelper::CreateRGNFromFile(path, RGB(255, 0, 255), 0, 0, -1, -1);
    if (region) DeleteObject(region);
    // The same path comes back from case to case, so the manager's bitmaps are released first; one
    // kept from an earlier case could otherwise stand in for this file.
    g_skinMgr.ReleaseSkinBitmaps();
    // Unlike the loaders' results above, this handle is not deleted here, since the manager hands
    // it out and releases it itself.
    PaintBitmap(g_skinMgr.GetSkinBitmap(path));
    ZuSkinItem item;
    item.m_strBmpName = name;
    item.LoadSkin(g_skinMgr.GetCurrentSkinPath());
    PaintBitmap(item.m_hBitmap);
    if (s_dialog && s_dialog->buttons[0].GetSafeHwnd()) {
        s_dialog->buttons[0].SetBitmapFile(path);
        PaintDialog();
    }
}

void RunBitmap(const std::string& input) {
    s_pictureExtension = ".bmp";
    RunPicture(input);
}

void RunOtherPicture(const std::string& input) {
    // The seed's own signature names the extension a skin would give the file.
    static const struct {
        const char* magic;
        // The length is given separately because some signatures contain zero bytes: strlen would
        // return 0 for one that starts with a zero.
        size_t length;
        const char* extension;
    } kinds[] = {{"GIF", 3, ".gif"}, {"\xFF\xD8", 2, ".jpg"}, {"\x89PNG", 4, ".png"}, {"\0\0\1\0", 4, ".ico"},
                 {"\0\0\2\0", 4, ".cur"}, {"\xD7\xCD\xC6\x9A", 4, ".wmf"}, {"\1\0\0\0", 4, ".emf"}};
    // An input whose signature was mutated matches no row and keeps this neutral name, but still
    // goes through every loader.
    s_pictureExtension = ".pic";
    for (const auto& k : kinds)
        if (input.size() >= k.length && memcmp(input.data(), k.magic, k.length) == 0) s_pictureExtension = k.extension;
    RunPicture(input);
}

// --- registry values through every preference getter and the start-up reads ---

// A serialised set of values: per value a name index, a type, a 16-bit length and
// the data. The mutations change names, types, lengths and data alike.
const wchar_t* const kValueNames[] = {L"language", L"version", L"last_skin", L"window_rect", L"maximumed",
                                      L"OverwriteExistingFile", L"last_update_time", L"update_set_auto",
                                      L"update_set_auto_time", L"updateResult", L"ErrorCodeForOrvale7",
                                      L"product_name", L""};
// StoreValues takes the name byte modulo this count, so every byte selects a name: with 13 names,
// 200 selects index 5. The seeds and the choice of key use the positions as plain numbers, so the
// order of the names must not change.
const int kValueCount = sizeof kValueNames / sizeof kValueNames[0];

// Writes the low length byte first, as StoreValues reads it: 300 bytes give 0x2C and 0x01. Only 16
// bits are stored, so the data must stay below 65536 bytes.
void AddValue(std::string& s, int name, DWORD type, const void* data, size_t bytes) {
    s += (char)name;
    s += (char)type;
    s += (char)(bytes & 0xFF);
    s += (char)(bytes >> 8);
    s.append(static_cast<const char*>(data), bytes);
}

void AddString(std::string& s, int name, const wchar_t* text) {
    // The size is in bytes and includes the terminator: "2.5" takes (3 + 1) * 2 = 8.
    AddValue(s, name, REG_SZ, text, (wcslen(text) + 1) * 2);
}

// Returns a single seed that holds well-formed values for every name but index 10, which only a
// mutated name byte can reach.
std::vector<std::string> RegistrySeeds() {
    std::string s;
    AddString(s, 0, L"Deutsch");
    AddString(s, 1, L"2.5");
    AddString(s, 2, L"Fuzz");
    AddString(s, 3, L"10,20,640,480");
    DWORD one = 1, minus = 0xFFFFFFFF;
    AddValue(s, 4, REG_DWORD, &one, 4);
    AddValue(s, 5, REG_DWORD, &one, 4);
    AddString(s, 6, L"2026-12-01");
    AddValue(s, 7, REG_DWORD, &one, 4);
    AddValue(s, 9, REG_DWORD, &minus, 4);
    AddString(s, 11, L"Fuzz Product Deluxe");
    AddString(s, 12, L"C:\\Program Files\\Fuzz");
    const BYTE blob[] = {1, 2, 3, 4, 5, 6, 7, 8};
    AddValue(s, 8, REG_BINARY, blob, sizeof blob);
    return {s};
}

// Values are written as raw bytes, without the terminator the registry functions
// would add to strings.
typedef LONG(NTAPI* NtSetValueKeyFn)(HANDLE, void*, ULONG, ULONG, const void*, ULONG);

void WriteRawValue(HKEY key, const wchar_t* name, DWORD type, const std::string& data) {
    static NtSetValueKeyFn setValue = (NtSetValueKeyFn)(void*)GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetValueKey");
    struct {
        // Both lengths are in bytes and leave out the terminator, as the native call expects; the
        // empty name gives 0 and means the key's default value.
        USHORT length, maximum;
        const wchar_t* buffer;
    } unicodeName = {(USHORT)(wcslen(name) * 2), (USHORT)(wcslen(name) * 2), name};
    // The returned status is ignored, so a value the system refuses is merely absent in this case.
    if (setValue) setValue(key, &unicodeName, 0, type, data.data(), (ULONG)data.size());
}

void StoreValues(const std::string& input) {
    // Clears what the last case stored, so that values do not add up over a batch.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orvale Fuzz");
    HKEY pref = NULL, product = NULL, vup = NULL, install = NULL;
    RegCreateKeyExW(HKEY_CURRENT_USER, kPrefKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &pref, NULL);
    RegCreateKeyExW(HKEY_CURRENT_USER, CString(kPrefKey) + L"\\Vup", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &vup, NULL);
    RegCreateKeyExW(HKEY_CURRENT_USER, kProductKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &product, NULL);
    RegCreateKeyExW(HKEY_CURRENT_USER, CString(kProductKey) + L"\\InstallPath", 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                    &install, NULL);
    // A value needs its full four-byte head, so up to three bytes left at the end are ignored.
    // Each round moves on by at least four, which makes the loop end for any input.
    for (size_t at = 0; at + 4 <= input.size();) {
        const int name = (uint8_t)input[at] % kValueCount;
        const DWORD type = (uint8_t)input[at + 1] % 12;
        // A length that points past the end is cut to what is left: with 10 data bytes remaining,
        // a claimed 500 becomes 10.
        const size_t length = std::min<size_t>((uint8_t)input[at + 2] | (uint8_t)input[at + 3] << 8, input.size() - at - 4);
        const std::string data = input.substr(at + 4, length);
        at += 4 + length;
        // The name decides the key, so each value lands where the matching start-up read looks for
        // it. A name that occurs twice keeps the later value.
        HKEY key = name == 9 || name == 10 ? vup : name == 11 ? product : name == 12 ? install : pref;
        WriteRawValue(key, kValueNames[name], type, data);
    }
    for (HKEY key : {pref, product, vup, install})
        if (key) RegCloseKey(key);
}

void SetUpRegistry() {
    SetUpApplication();
    WriteFileBytes(AppFile(L"lang\\English.lang"), DemoFile(L"lang/English.lang"));
    // Gives the seed's last_skin value, "Fuzz", a skin file to name. The seed's language, Deutsch,
    // gets no file here.
    WriteFileBytes(AppFile(L"Skin\\Fuzz\\skin.ini"), SkinSeeds()[0]);
}

void RunRegistry(const std::string& input) {
    StoreValues(input);
    // Every name is read from both sections by every getter, so most reads meet a type they did
    // not expect or no value at all.
    for (const wchar_t* name : kValueNames) {
        for (const wchar_t* section : {(const wchar_t*)NULL, L"Vup"}) {
            g_pref.GetDWord(name, section, 7);
            g_pref.GetInt(name, section, -1);
            g_pref.GetString(name, section, L"default");
            g_pref.GetDouble(name, section, 1.5);
            // Starts as null, so the release below gets null when the getter sets nothing.
            void* block = NULL;
            g_pref.GetBinary(name, section, &block);
            g_pref.ReleaseBinay(block);
        }
    }
    // Stores the input afresh, so the start-up reads begin from it whatever the getters above left
    // behind.
    StoreValues(input);
    g_pref.GetVersion();
    g_pref.GetProductName();
    g_pref.GetInstallDir();
    GlobalHelper::GetPrefLangID();
    GlobalHelper::S2Rect(g_pref.GetString(L"window_rect", NULL, L""));
    GlobalHelper::StrToCTime(g_pref.GetString(L"last_update_time", NULL, L""));
    g_language.Init(g_pref.GetAppDir(), g_pref.GetString(L"language", NULL, L""));
    g_skinMgr.LoadSkin(g_pref.GetString(L"last_skin", NULL, L""));
}

// --- the driver's self-check: planted faults and a hang ---

std::vector<std::string> SelfTestSeeds() { return {"ok"}; }
void SetUpSelfTest() {}

LRESULT CALLBACK FaultingPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // The paint is completed before the planted fault, so the window does not stay marked for
        // repainting when the fault is swallowed.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        *static_cast<volatile int*>(nullptr) = 1;  // swallowed by the platform's dispatch
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RunSelfTest(const std::string& input) {
    if (input.find("CRASH") != std::string::npos) *static_cast<volatile int*>(nullptr) = 1;
    // The case never finishes, so the runner sees no progress and ends the process; sleeping keeps
    // the wait from using a processor.
    if (input.find("HANG") != std::string::npos) for (;;) Sleep(10);
    if (input.find("PAINT") == std::string::npos) return;
    WNDCLASSW cls = {};
    cls.lpfnWndProc = FaultingPaint;
    cls.hInstance = GetModuleHandleW(NULL);
    cls.lpszClassName = L"OrvaleFuzzFaultingPaint";
    RegisterClassW(&cls);
    HWND hwnd = CreateWindowW(cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL, cls.hInstance, NULL);
    // Sends WM_PAINT straight away and not through the message queue, so the fault happens before
    // the case returns.
    UpdateWindow(hwnd);
    DestroyWindow(hwnd);
}

// Three positions are planted, so a run needs at least 22 cases to meet them all. It should then
// count two crashes, at 7 and 13, and one hang, at 21.
std::string PlantedSelfTestInput(int index) {
    switch (index) {
    case 7: return "--CRASH--";
    case 13: return "..PAINT..";
    case 21: return "HANG";
    default: return "ok";
    }
}

}  // namespace

// The table is built on first use and not changed afterwards, which keeps the pointers from
// FindFuzzKind valid. A kind with a planted input is left out of "all" and runs only when named.
const std::vector<FuzzKind>& FuzzKinds() {
    static const std::vector<FuzzKind> kinds = {
        {"skin", SkinSeeds, SetUpSkin, RunSkin, nullptr},
        {"lang", LangSeeds, SetUpLang, RunLang, nullptr},
        // Pictures are loaded beside the skinned dialog, whose buttons paint them.
        {"bitmap", BitmapSeeds, SetUpSkin, RunBitmap, nullptr},
        {"picture", OtherPictureSeeds, SetUpSkin, RunOtherPicture, nullptr},
        {"registry", RegistrySeeds, SetUpRegistry, RunRegistry, nullptr},
        {"selftest", SelfTestSeeds, SetUpSelfTest, RunSelfTest, PlantedSelfTestInput},
    };
    return kinds;
}

// Compares names without regard to case and returns null for an unknown one, which callers must
// check.
const FuzzKind* FindFuzzKind(const char* name) {
    for (const FuzzKind& kind : FuzzKinds())
        if (_stricmp(kind.name, name) == 0) return &kind;
    return nullptr;
}

std::string FuzzInput(const FuzzKind& kind, const std::vector<std::string>& seeds, uint32_t seed, int index) {
    if (kind.plantedInput) return kind.plantedInput(index);
    // Each case has its own generator, made from the seed and index alone. A child can thus start
    // at any index, and the runner can rebuild a failing input without the cases before it. The
    // unsigned product simply wraps on overflow.
    Mutator mutator(seed * 2654435761u + (uint32_t)index);
    // The seeds take turns: with three of them, case 7 uses seed 1. The list must not be empty, as
    // its size is the divisor.
    return mutator.Mutate(seeds[(size_t)index % seeds.size()]);
}
