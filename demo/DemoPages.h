// The pages of the demo's main window: child skinned dialogs shown one at a time in
// the content area (View > Page). A page's own file registers it, and the main window
// creates, skins, translates and lays out every registered page:
//     static DemoPageRegistration s_listPage(L"&List", 20, [](CWnd* parent) -> ZuSkinDialog* {
//         DemoListPage* page = new DemoListPage;
//         if (page->Create(IDD_DEMO_LIST, parent)) return page;
//         delete page;
//         return nullptr;
//     });
// A page is a visible WS_CHILD dialog; the main window owns it (deletes it after the
// window is gone), calls its LoadSkin on every skin change and its RefreshLanguage
// on every language change, and sizes it to the area above the status bar.
#pragma once

#include <Orvale.h>
#include <vector>

struct DemoPageInfo {
    const wchar_t* name;  // menu text (translated by the menu entry of its position)
    int order;            // pages are listed by increasing order
    ZuSkinDialog* (*create)(CWnd* parent);
};

class DemoPageRegistration {
public:
    DemoPageRegistration(const wchar_t* name, int order, ZuSkinDialog* (*create)(CWnd* parent));
    // Every registered page, by order.
    static std::vector<DemoPageInfo> All();

private:
    static std::vector<DemoPageInfo>& Registry();
};
