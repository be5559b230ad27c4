// The skin gallery: every window and stock dialog of the library and the demo's
// pages, in every skin and language, as PNG files with an HTML index page.
//   OrvaleDemo.exe /gallery OUT [SKIN_FOLDER...]
// renders the demo's skins (or only the folders named) into OUT, writes
// OUT\index.html (skin by language) and OUT\skin-keys.txt: every skin.ini lookup
// the library made, one "section<TAB>key<TAB>int|string<TAB>default" line each.
#pragma once

#include "DemoControlsPage.h"
#include "DemoDialog.h"
#include <set>
#include <string>
#include <vector>

class DemoGallery {
public:
    // Reads the process's command line; Requested() is false unless it asks for the gallery.
    DemoGallery();
    bool Requested() const { return m_requested; }
    // In gallery mode: a copy of the application folder's languages and skins, with
    // the skin folders named, under OUT\app (the folder to run in), and lookups of
    // skin.ini recorded from now on. Otherwise appDir itself.
    CString PrepareAppFolder(const CString& appDir);
    // Renders every skin in every language with the main window and pages, writes
    // the index and the keys. 0 when every picture was written.
    int Write(DemoDialog& main, DemoControlsPage& controls);

private:
    struct Picture {
        CString skin, language, window, file;
    };
    void WriteSkinLanguage(DemoDialog& main, DemoControlsPage& controls, const CString& skin, int language);
    void Save(const CString& window, BOOL written, const CString& file);
    void ShotOfDialog(CDialog& dialog, BOOL created, const CString& window);
    CString FileFor(const CString& window) const;
    bool WriteIndex() const;
    bool WriteKeys() const;
    static void RecordLookup(const CINIFile::Lookup& lookup, void* context);

    bool m_requested;
    CString m_out;
    std::vector<CString> m_extraSkins;  // folders named on the command line
    std::vector<CString> m_skins;       // folder names to render under the staged Skin folder
    std::vector<Picture> m_pictures;
    CString m_skin, m_language;         // what is being rendered
    int m_failures;
    std::set<std::wstring> m_lookups;  // formatted key lines
};
