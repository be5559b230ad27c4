// The application folder of a test: the current folder and the library's cached
// application folder, both put back when the object goes.
#pragma once

#include <ZuAppPref.h>
#include <afxwin.h>

// g_pref fixes its application folder at its first GetAppDir. While this object
// lives, the given folder is the current folder and g_pref asks for it afresh; at
// the end the previous current folder and the previous g_pref (folder and record)
// come back, so that a test's result never depends on the tests before it in the
// same process. Declare it after the ScratchDir it enters, so that the folder is
// left before it is removed.
class AppFolder {
public:
    explicit AppFolder(const wchar_t* folder) : m_savedPref(g_pref) {
        m_savedDir[0] = L'\0';
        GetCurrentDirectoryW(MAX_PATH, m_savedDir);
        SetCurrentDirectoryW(folder);
        _AppInfo record = g_pref.GetAppInfo();
        ZuAppPref fresh;
        fresh.SetAppInfo(&record);
        g_pref = fresh;
    }
    ~AppFolder() {
        g_pref = m_savedPref;
        SetCurrentDirectoryW(m_savedDir);
    }

private:
    ZuAppPref m_savedPref;
    wchar_t m_savedDir[MAX_PATH];
    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;
};
