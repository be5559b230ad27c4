// The demo host's main window: the library's main dialog with its skin and language
// menus built at run time, a page menu, a status bar, the skin chooser, the about
// box, a message box, a tray icon, the shutdown countdown, the overwrite warning and
// a sound; the content area shows one page at a time.
#pragma once

#include "DemoPages.h"
#include <vector>

class DemoDialog : public ZuMainDialog {
public:
    DemoDialog();
    virtual ~DemoDialog();

    // Creates the window, loads the start-up skin and builds the run-time menus.
    BOOL CreateMain();
    // Picks a language or a skin by its position in the lists, as the menus do.
    void SelectLanguage(int index);
    void SelectSkin(int index);
    void ShowPage(int index);
    int GetPageCount() const { return (int)m_pages.size(); }
    // The current skin's folder name and the language, for screenshot names.
    CString CurrentNames() const;
    // FALSE: closing destroys the window without ending the message loop.
    void SetQuitOnClose(BOOL quit) { m_bQuitOnClose = quit; }
    // Plays a short chime (written to the temporary folder once); FALSE when it cannot.
    BOOL PlayChime();

    int LoadSkin(const wchar_t* skinFolder) override;
    void RefreshLanguage() override;
    void PlaceChildren() override;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg void OnExit();
    afx_msg void OnRecent(UINT id);
    afx_msg void OnPage(UINT id);
    afx_msg void OnStatusBar();
    afx_msg void OnTray();
    afx_msg void OnMessage();
    afx_msg void OnShutdownCountdown();
    afx_msg void OnOverwriteWarning();
    afx_msg void OnPlaySound();
    DECLARE_MESSAGE_MAP()

private:
    void CreatePages();
    void BuildPageMenu();
    void BuildSystemMenu();
    void UpdateStatusText();

    std::vector<ZuSkinDialog*> m_pages;  // owned
    int m_nCurrentPage;
    CMenu m_pageMenu;  // its handle belongs to the menu bar's menu once inserted
    CMenu m_systemMenu;  // the title bar's icon menu
    BOOL m_bQuitOnClose;
    ZuWave m_wave;
};
