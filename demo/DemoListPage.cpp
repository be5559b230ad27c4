// The demo's report-list page.
#include "DemoListPage.h"

// Shows a single pop-up with a report list that mixes tree rows and flat rows and gives them check
// boxes, progress bars, combos and an edit cell. CreatePage makes the window, the list and its
// images, registers with the skin manager, loads the skin and finally fills the rows. LoadSkin
// turns the skin's colours, font and strip into the header's look and the progress colour. The
// font it builds is what OnGetFontEx hands out on request.
BEGIN_MESSAGE_MAP(DemoListPage, CWnd)
    ON_MESSAGE(WM_GETFONTEX, OnGetFontEx)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const int kListId = 300;
// The values double as column indexes, so their order must match the InsertColumn calls in Fill.
enum { kTask, kDone, kProgress, kKind, kNote, kColumns };
const COLORREF kImageColours[] = {RGB(40, 120, 220), RGB(230, 140, 30), RGB(60, 170, 80)};

// A size x size bitmap of the fill colour with an inner square (inset by margin) of
// another; the image lists take magenta as transparent.
void AddSquare(CImageList& images, CDC* screen, int size, COLORREF fill, int margin, COLORREF inner) {
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(screen, size, size);
    CDC dc;
    dc.CreateCompatibleDC(screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size, size, fill);
    // With size 16 and margin 2 the inner square is 12 x 12; with margin 0 it covers the whole
    // bitmap.
    dc.FillSolidRect(margin, margin, size - 2 * margin, size - 2 * margin, inner);
    // The bitmap has to leave the DC before the image list can read it, and before the DC is
    // destroyed.
    dc.SelectObject(old);
    images.Add(&bitmap, RGB(255, 0, 255));
}

}  // namespace

DemoListPage& DemoListPage::Instance() {
    // Created on the first call and kept until the program ends.
    static DemoListPage page;
    return page;
}

DemoListPage::DemoListPage() {}

DemoListPage::~DemoListPage() {
    g_skinMgr.RemoveItem(this);
    m_headerStrip.Detach();  // the skin manager's
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL DemoListPage::CreatePage(CWnd* owner) {
    if (GetSafeHwnd()) return TRUE;
    CRect place(0, 0, 700, 330);
    if (owner && owner->GetSafeHwnd()) {
        CRect ownerRect;
        owner->GetWindowRect(&ownerRect);
        place.OffsetRect(ownerRect.left, ownerRect.bottom + 8);
    }
    // Kept on the screen, over its owner when there is no room below it.
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1080 high, a bottom edge at 1200 moves up by 120. If the screen is lower than
    // the window, the top edge goes to 0 instead, so the caption stays reachable.
    if (place.bottom > screenHeight) place.OffsetRect(0, (screenHeight > place.Height() ? screenHeight : place.Height()) - place.bottom);
    if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                  L"Report list", WS_POPUP | WS_CAPTION | WS_VISIBLE, place, owner, 0))
        return FALSE;
    SetWnd(CWnd::m_hWnd);
    CRect client;
    GetClientRect(&client);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, client, this, kListId)) return FALSE;
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    BuildImages();
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.GetZuHeaderCtrl()->SetImageList(&m_headerImages);
    // The skin is loaded once by hand here, after the list and header exist, because LoadSkin sets
    // their colours directly.
    g_skinMgr.AddItem(this);
    LoadSkin(g_skinMgr.GetCurrentSkinPath());
    Fill();
    return TRUE;
}

void DemoListPage::BuildImages() {
    m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
    CClientDC screen(NULL);
    // The order of adding gives the image indexes 0 to 2 that the rows use.
    for (COLORREF colour : kImageColours) AddSquare(m_images, &screen, 16, RGB(255, 0, 255), 2, colour);
    // The header's column boxes: 0 none, 1 unchecked, 2 checked.
    m_headerImages.Create(13, 13, ILC_COLOR24 | ILC_MASK, 3, 1);
    const COLORREF magenta = RGB(255, 0, 255), white = RGB(255, 255, 255), gray = RGB(128, 128, 128);
    // Entirely magenta and so fully transparent: the image for a column without a box.
    AddSquare(m_headerImages, &screen, 13, magenta, 0, magenta);
    AddSquare(m_headerImages, &screen, 13, gray, 1, white);
    // A margin of 3 leaves a 7 x 7 black centre inside the gray frame.
    AddSquare(m_headerImages, &screen, 13, gray, 3, RGB(0, 0, 0));
}

void DemoListPage::Fill() {
    // The widths add up to 680, which fits the 700-pixel window.
    m_list.InsertColumn(kTask, L"Task", LVCFMT_LEFT, 190);
    m_list.InsertColumn(kDone, L"Done", LVCFMT_LEFT, 70);
    m_list.InsertColumn(kProgress, L"Progress", LVCFMT_CENTER, 120);
    m_list.InsertColumn(kKind, L"Kind", LVCFMT_LEFT, 110);
    m_list.InsertColumn(kNote, L"Note", LVCFMT_LEFT, 190);
    m_list.SetHeaderCheckedState(kDone, 1);
    m_list.SetTreeSubItem(kTask);
    // The rows receive the address of this list, so it is a member and not a local of this method.
    m_choices.Add(L"Feature");
    m_choices.Add(L"Fault");
    m_choices.Add(L"Chore");
    // The tree comes first and takes rows 0 to 5; the three flat rows follow as 6 to 8.
    FillTree();
    struct Row {
        const wchar_t* task;
        int done, percent, image;
        const wchar_t* note;
    } rows[] = {{L"Translate", 1, 100, 0, L"bold, own colours"},
                {L"Package", 0, 35, 1, L"a note far too long to fit into its column, shown with an ellipsis"},
                {L"Publish", -1, 0, 2, L"disabled row"}};
    for (const Row& r : rows) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), r.task);
        m_list.SetItemImage(row, kTask, r.image);
        m_list.SetCheckbox(row, kDone, r.done);
        m_list.SetProgress(row, kProgress);
        m_list.UpdateProgress(row, kProgress, r.percent);
        // For rows 6, 7 and 8 the remainder is 0, 1 and 2, so each row starts with a different
        // choice.
        m_list.SetComboBox(row, kKind, TRUE, &m_choices, 4, row % 3);
        m_list.SetItemText(row, kNote, r.note);
    }
    // Index of the first flat row, 6 here, counted back from the end so that it does not depend on
    // the size of the tree.
    const int first = m_list.GetItemCount() - 3;
    m_list.SetBold(first, kNote, TRUE);
    m_list.SetItemText(first, kNote, NULL, RGB(160, 30, 30), RGB(255, 244, 214));
    m_list.SetEnabled(first + 2, FALSE);
    m_list.SetItemText(first + 1, kKind, L"");  // an empty combo shows its first choice
    m_list.SetCurSel(first + 1);                // the selected row shows its combo
    m_list.SetItemText(3, kNote, L"edited in place");
    m_list.SetEdit(3, kNote);
}

void DemoListPage::FillTree() {
    CTreeItem* project = new CTreeItem(1);
    CTreeItem* build = new CTreeItem(2);
    build->AddTail(new CTreeItem(3));
    build->AddTail(new CTreeItem(4));
    project->AddTail(new CTreeItem(5));
    project->AddTail(build);
    CTreeItem* later = new CTreeItem(6);
    later->AddTail(new CTreeItem(7));
    // Set before the item is inserted, so its child gets no row. That is why seven items need only
    // six names below.
    later->SetCollapseExpand(TRUE);
    m_list.InsertItem(project);
    m_list.InsertItem(later);
    const wchar_t* names[] = {L"Project", L"Design", L"Build", L"Library", L"Demo", L"Later"};
    // Calls the base class's version explicitly. The names follow display order, parents before
    // children, so row 3 is item 3, "Library", under "Build".
    for (int row = 0; row < 6; ++row) m_list.CListCtrl::SetItemText(row, kTask, names[row]);
    m_list.SetItemImage(0, kTask, 0);
    build->SetCheckedFlag(1, TRUE);
    m_list.SetItemText(1, kNote, L"tree rows carry every cell kind too");
    m_list.SetCheckbox(1, kDone, 1);
    // The text is a format for the percentage: 60 reads "60% built".
    m_list.SetProgress(2, kProgress, TRUE, L"%d%% built");
    m_list.UpdateProgress(2, kProgress, 60);
}

// The folder argument is not used; the strip is found through the skin manager's current path.
// Colours missing from the skin fall back to system colours, and the title colour to the text
// colour.
int DemoListPage::LoadSkin(const wchar_t* /*skinFolder*/) {
    ZuSkinInfo skin;
    const COLORREF face = (COLORREF)skin.GetInt(L"BgColor", (int)::GetSysColor(COLOR_BTNFACE));
    const COLORREF text = (COLORREF)skin.GetInt(L"TextColor", (int)::GetSysColor(COLOR_BTNTEXT));
    const COLORREF title = (COLORREF)skin.GetInt(L"TitleColor", (int)text);
    ZuHeaderCtrl& header = *m_list.GetZuHeaderCtrl();
    header.SetColor(::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW), face, text, title);
    // The old strip belongs to the skin manager, so it is released without being deleted, and a
    // new handle can be attached. Without a strip the header gets NULL.
    m_headerStrip.Detach();
    HBITMAP strip = g_skinMgr.GetSkinBitmap(g_skinMgr.GetCurrentSkinPath() + L"\\menubar.bmp");
    if (strip) m_headerStrip.Attach(strip);
    header.SetBackground(strip ? &m_headerStrip : NULL);
    header.SetBgMode(ZUHEADER_BG_STRETCH);
    // Frees the previous skin's font, since the object must be empty before another is created in
    // it.
    m_font.DeleteObject();
    LOGFONTW lf = {0};
    // FontSize counts tenths of a point, hence 720 and not 72: 90 gives 90 * 96 / 720 = 12 pixels.
    // The minus sign asks for character height, not cell height.
    lf.lfHeight = -MulDiv(skin.GetInt(L"FontSize", 90), 96, 720);
    lf.lfWeight = skin.GetInt(L"FontWeight", FW_NORMAL);
    // Cuts a longer name to 31 characters plus the terminator, the size of the field.
    lstrcpynW(lf.lfFaceName, skin.GetString(L"FontName", L"Tahoma"), LF_FACESIZE);
    m_font.CreateFontIndirect(&lf);
    // The darker of the two skin colours fills the done part under the white text, or a
    // dark blue when both are light.
    auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    COLORREF done = brightness(title) < brightness(text) ? title : text;
    // The sum of the channels runs from 0 to 765, so the limit of 384 is about half. A light
    // yellow of 255 + 255 + 200 = 710 would be replaced, while black text at 0 is kept.
    if (brightness(done) > 3 * 128) done = RGB(40, 90, 160);
    m_list.SetProcessHighLightColor(RGB(255, 255, 255), done);
    if (GetSafeHwnd()) RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 1;
}

// Passes out a pointer to the page's own font, or 0 before the first LoadSkin. The receiver must
// not delete it.
LRESULT DemoListPage::OnGetFontEx(WPARAM, LPARAM) { return m_font.GetSafeHandle() ? (LRESULT)&m_font : 0; }

void DemoListPage::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // The size message also arrives while the window is being created, before the list exists.
    if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, cx, cy);
}
