// The registry of the main window's pages.
#include "DemoPages.h"
#include <algorithm>

std::vector<DemoPageInfo>& DemoPageRegistration::Registry() {
    static std::vector<DemoPageInfo> pages;  // filled by static initialisers of the page files
    return pages;
}

DemoPageRegistration::DemoPageRegistration(const wchar_t* name, int order, ZuSkinDialog* (*create)(CWnd* parent)) {
    Registry().push_back({name, order, create});
}

std::vector<DemoPageInfo> DemoPageRegistration::All() {
    std::vector<DemoPageInfo> pages = Registry();
    std::stable_sort(pages.begin(), pages.end(),
                     [](const DemoPageInfo& a, const DemoPageInfo& b) { return a.order < b.order; });
    return pages;
}
