// The skin gallery of the demo.
#include "Gallery.h"
#include "DemoListPage.h"
#include "DemoMessageBox.h"
#include "GalleryControls.h"
#include "Screenshot.h"
#include "resource.h"
#include <shellapi.h>
#include <algorithm>
#include <stdio.h>

namespace {

CString BaseName(CString path) {
    path.TrimRight(L"\\/");
    int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(slash + 1);
}

// Makes a path independent of the current directory. A result of MAX_PATH * 2 or more is the size
// that would have been needed, not a length written, so the path is then returned as given.
CString FullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH * 2];
    DWORD n = GetFullPathNameW(path, MAX_PATH * 2, full, NULL);
    return n > 0 && n < MAX_PATH * 2 ? CString(full) : CString(path);
}

// Copies a folder with its subfolders; false when a file could not be copied.
bool CopyFolder(const CString& from, const CString& to) {
    // Fails harmlessly when the folder exists already; files in it are overwritten, but extra ones
    // are not removed.
    CreateDirectoryW(to, NULL);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(from + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        CString name = data.cFileName;
        // Following these two entries would copy the folder into itself without end.
        if (name == L"." || name == L"..") continue;
        // The copy stands before "&& ok" so that it still runs after an earlier failure: one bad
        // file does not stop the rest.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyFolder(from + L"\\" + name, to + L"\\" + name) && ok;
        else
            ok = CopyFileW(from + L"\\" + name, to + L"\\" + name, FALSE) && ok;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return ok;
}

// Names only, without paths, in the order the file system gives them; a folder that cannot be read
// gives an empty list.
std::vector<CString> SubfolderNames(const CString& folder) {
    std::vector<CString> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        CString name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

CString HtmlEscaped(CString text) {
    // The ampersand goes first. Replaced later, it would turn the &lt; made from < into &amp;lt;.
    text.Replace(L"&", L"&amp;");
    text.Replace(L"<", L"&lt;");
    text.Replace(L">", L"&gt;");
    text.Replace(L"\"", L"&quot;");
    return text;
}

// UTF-8 bytes of the text, written whole.
bool WriteUtf8File(const CString& path, const CString& text) {
    // The first call only measures. The length is passed explicitly, so no terminating zero is
    // counted or written, and an empty text still creates an empty file.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), NULL, 0, NULL, NULL);
    std::string bytes(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), &bytes[0], n, NULL, NULL);
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = WriteFile(file, bytes.data(), (DWORD)bytes.size(), &put, NULL) && put == bytes.size();
    CloseHandle(file);
    return ok;
}

// The plain about box's template number is also the demo's main window's, and a
// host's resources are found before the library's: this takes the library's own.
BOOL CreateFromLibraryTemplate(CDialog& dialog, UINT templateId, CWnd* parent) {
    // Finds the library only if it is already loaded, and takes no reference to it. Any step that
    // fails leaves a null pointer, and the result is then FALSE.
    HMODULE library = GetModuleHandleW(L"Orvale71U.dll");
    HRSRC found = library ? FindResourceW(library, MAKEINTRESOURCEW(templateId), RT_DIALOG) : NULL;
    HGLOBAL loaded = found ? LoadResource(library, found) : NULL;
    const DLGTEMPLATE* dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : NULL;
    return dialogTemplate && dialog.CreateDlgIndirect(dialogTemplate, parent, library);
}

}  // namespace

DemoGallery::DemoGallery() : m_requested(false), m_failures(0) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return;
    // argv[0] is the program, so "/gallery OUT" makes three arguments and skin folders start at
    // argv[3]. With /gallery alone the program starts normally.
    if (argc >= 3 && _wcsicmp(argv[1], L"/gallery") == 0) {
        m_requested = true;
        m_out = FullPath(argv[2]);
        for (int i = 3; i < argc; ++i) m_extraSkins.push_back(FullPath(argv[i]));
    }
    LocalFree(argv);
}

CString DemoGallery::PrepareAppFolder(const CString& appDir) {
    if (!m_requested) return appDir;
    CreateDirectoryW(m_out, NULL);
    CString app = m_out + L"\\app";
    CreateDirectoryW(app, NULL);
    CopyFolder(appDir + L"\\lang", app + L"\\lang");
    // The demo's skins always: the start-up skin is among them.
    CopyFolder(appDir + L"\\Skin", app + L"\\Skin");
    // With no folders named, the names come from the application's own Skin folder and not from
    // the staged one, which may still hold skins of an earlier run.
    if (m_extraSkins.empty()) {
        m_skins = SubfolderNames(appDir + L"\\Skin");  // not what earlier runs staged
    } else {
        for (const CString& folder : m_extraSkins) {
            CString name = BaseName(folder);
            // A folder that is not copied completely counts as a failure, but its name stays
            // listed, so Write still tries it and the index keeps a row for it.
            if (!CopyFolder(folder, app + L"\\Skin\\" + name)) ++m_failures;
            m_skins.push_back(name);
        }
    }
    // The recorder holds a plain pointer to this object, which must stay alive until Write removes
    // it.
    ZuSkinInfo::m_iniFile.SetLookupRecorder(RecordLookup, this);
    return app;
}

void DemoGallery::RecordLookup(const CINIFile::Lookup& lookup, void* context) {
    CString line;
    if (lookup.kind == CINIFile::IntLookup)
        line.Format(L"%s\t%s\tint\t%d", lookup.section, lookup.key, lookup.intDefault);
    else
        line.Format(L"%s\t%s\tstring\t%s", lookup.section, lookup.key, lookup.stringDefault);
    // The set drops repeated lookups and keeps the lines sorted, so WriteKeys can write them out
    // as they are.
    static_cast<DemoGallery*>(context)->m_lookups.insert(std::wstring(line.GetString(), line.GetLength()));
}

// Goes through every skin and, within it, every language. Call it after PrepareAppFolder, which
// fills the skin list and starts the recording. Failures from both are added up, and any at all
// makes the result 1.
int DemoGallery::Write(DemoDialog& main, DemoControlsPage& controls) {
    main.SetWindowPos(NULL, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    for (const CString& skin : m_skins) {
        // A window that fails to reload is still shown: the author sees what fails.
        if (!g_skinMgr.LoadSkin(skin)) {
            wprintf(L"%ls: the skin does not load completely\n", skin.GetString());
            ++m_failures;
            // A skin that loads only in part is still rendered, but without a skin.ini at the
            // current path the skin is skipped and its cells in the index stay empty.
            if (GetFileAttributesW(g_skinMgr.GetCurrentSkinPath() + L"\\skin.ini") == INVALID_FILE_ATTRIBUTES) continue;
        }
        for (DWORD l = 0; l < g_language.GetNumLanguageStrings(); ++l)
            WriteSkinLanguage(main, controls, skin, (int)l);
    }
    main.SelectLanguage(0);
    // Recording stops before the keys are written, and this object is no longer referred to.
    ZuSkinInfo::m_iniFile.SetLookupRecorder(NULL, NULL);
    if (!WriteIndex() || !WriteKeys()) ++m_failures;
    wprintf(L"%ls\\index.html\n", m_out.GetString());
    // The saved preferences end on fixed values instead of the last skin and language rendered.
    g_pref.PutString(L"last_skin", L"Default");
    g_pref.PutString(L"language", L"");
    return m_failures ? 1 : 0;
}

void DemoGallery::WriteSkinLanguage(DemoDialog& main, DemoControlsPage& controls, const CString& skin,
                                    int language) {
    main.SelectLanguage(language);
    // FileFor and Save read these two members, so they must be set before the first picture. The
    // language is read back after the selection, as file names need its name and not its index.
    m_skin = skin;
    m_language = g_language.GetLanguage();
    for (int page = 0; page < main.GetPageCount(); ++page) {
        main.ShowPage(page);
        CString window;
        // Pages count from 0 but file names from 1: page 0 becomes main-page1.
        window.Format(L"main-page%d", page + 1);
        Save(window, SaveRepaintedWindowPng(main.GetSafeHwnd(), FileFor(window)), FileFor(window));
    }
    main.ShowPage(0);
    SettleMessages();
    // The View menu with its run-time popups open, over whatever lies below it.
    main.GetMenuBar()->DisplayMenu(DEMO_VIEW_MENU);
    SettleMessages();
    RECT area;
    main.GetWindowRect(&area);
    // The menu is taken from the screen, since popups are separate windows that may reach outside
    // the main one. The area is therefore 160 wider and 120 higher than the window.
    area.right += 160;
    area.bottom += 120;
    Save(L"menu", SaveScreenPng(area, FileFor(L"menu")), FileFor(L"menu"));
    main.CloseMenu();
    SettleMessages();

    DemoListPage& list = DemoListPage::Instance();
    BOOL listShown = list.CreatePage(&main);
    Save(L"list", listShown && SaveRepaintedWindowPng(list.GetSafeHwnd(), FileFor(L"list")), FileFor(L"list"));
    // The list page is one shared instance used again for the next language. Left visible, it
    // could cover the next menu picture, which is taken from the screen.
    list.ShowWindow(SW_HIDE);
    controls.RefreshLanguage();
    CString written = controls.WriteScreenshot(m_out);
    // The page chooses its own file name, so the picture is moved to the gallery's name for this
    // skin and language; a picture from an earlier run is replaced.
    BOOL moved = !written.IsEmpty() && MoveFileExW(written, FileFor(L"controls"), MOVEFILE_REPLACE_EXISTING);
    Save(L"controls", moved, FileFor(L"controls"));

    // Each dialog from here on is a local object whose window is created while the arguments are
    // evaluated; ShotOfDialog then takes its picture and destroys the window before the next one
    // is made.
    ZuChooseSkinDlg chooser(&main);
    ShotOfDialog(chooser, chooser.Create(IDD_ZU_CHOOSESKIN, &main), L"chooser");
    ZuAboutDlg about(&main);
    ShotOfDialog(about, about.Create(IDD_ZU_ABOUT, &main), L"about");
    ZuAboutTamsorDlg plainAbout(&main);
    ShotOfDialog(plainAbout, CreateFromLibraryTemplate(plainAbout, IDD_ZU_ABOUT_TAMSOR, &main), L"about-plain");
    DemoMessageBox box(&main);
    ShotOfDialog(box, box.CreateModeless(), L"simple-dialog");
    GalleryControls more;
    ShotOfDialog(more, more.CreateBeside(&main), L"more-controls");
}

void DemoGallery::ShotOfDialog(CDialog& dialog, BOOL created, const CString& window) {
    CString file = FileFor(window);
    if (!created) wprintf(L"%ls: the window could not be created\n", window.GetString());
    Save(window, created && SaveRepaintedWindowPng(dialog.GetSafeHwnd(), file), file);
    // The handle is null when creation failed, and there is nothing to destroy then.
    if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
}

CString DemoGallery::FileFor(const CString& window) const {
    // The window menu in skin Default and language English gives OUT\menu-Default-English.png.
    return m_out + L"\\" + window + L"-" + m_skin + L"-" + m_language + L".png";
}

void DemoGallery::Save(const CString& window, BOOL written, const CString& file) {
    if (written) {
        // Only the file name is kept, so the links in the index are relative and the output folder
        // can be moved.
        m_pictures.push_back({m_skin, m_language, window, BaseName(file)});
        wprintf(L"%ls\n", file.GetString());
    } else {
        ++m_failures;
        wprintf(L"failed to write %ls\n", file.GetString());
    }
    // Output sent to a file or pipe is buffered; flushing shows progress after each picture.
    fflush(stdout);
}

// One table per window: a row per skin, a column per language.
bool DemoGallery::WriteIndex() const {
    std::vector<CString> windows, languages;
    // Keeps names in the order they were first seen, so windows and languages appear in the index
    // in the order they were rendered.
    auto addOnce = [](std::vector<CString>& list, const CString& name) {
        for (const CString& have : list)
            if (have == name) return;
        list.push_back(name);
    };
    for (const Picture& p : m_pictures) {
        addOnce(windows, p.window);
        addOnce(languages, p.language);
    }
    CString html = L"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Skin gallery</title>\n"
                   L"<style>body{font-family:sans-serif} td{vertical-align:top;padding:4px} "
                   L"img{max-width:480px}</style></head><body>\n<h1>Skin gallery</h1>\n";
    for (const CString& window : windows) {
        html += L"<h2>" + HtmlEscaped(window) + L"</h2>\n<table>\n<tr><th>skin</th>";
        for (const CString& language : languages) html += L"<th>" + HtmlEscaped(language) + L"</th>";
        html += L"</tr>\n";
        // Rows come from the skin list and not from the pictures, so a skin whose pictures all
        // failed still shows as a row of empty cells.
        for (const CString& skin : m_skins) {
            html += L"<tr><th>" + HtmlEscaped(skin) + L"</th>";
            for (const CString& language : languages) {
                html += L"<td>";
                for (const Picture& p : m_pictures)
                    if (p.window == window && p.skin == skin && p.language == language)
                        html += L"<a href=\"" + HtmlEscaped(p.file) + L"\"><img src=\"" + HtmlEscaped(p.file) +
                                L"\" alt=\"" + HtmlEscaped(window) + L"\"></a>";
                html += L"</td>";
            }
            html += L"</tr>\n";
        }
        html += L"</table>\n";
    }
    html += L"</body></html>\n";
    return WriteUtf8File(m_out + L"\\index.html", html);
}

bool DemoGallery::WriteKeys() const {
    CString text;
    for (const std::wstring& line : m_lookups) text += CString(line.c_str()) + L"\n";
    return WriteUtf8File(m_out + L"\\skin-keys.txt", text);
}
