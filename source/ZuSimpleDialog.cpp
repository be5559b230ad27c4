// ZuSimpleDialog: the skinned popup with one close button and shaped corners.
#include "ZuSimpleDialog.h"
#include "ContentPath.h"
#include "GlobalHelper.h"
#include "ZuSkinMgr.h"

// Gives a popup a title bar with a single close button and cuts its corners to shapes from the
// skin. OnInitDialog sets up the title bar, lets the base build the dialog and then loads the
// skin. LoadSkin turns the corner bitmaps into regions kept in four members, and SetRegion
// combines them into the window's outline, again after every change of size.
BEGIN_MESSAGE_MAP(ZuSimpleDialog, ZuSkinDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
const int kCloseCommand = 2;
}

ZuSimpleDialog::ZuSimpleDialog() : m_hRgnLT(NULL), m_hRgnRB(NULL), m_hRgnLB(NULL), m_hRgnRT(NULL) {}

ZuSimpleDialog::ZuSimpleDialog(UINT templateId, CWnd* pParent)
    : ZuSkinDialog(templateId, pParent), m_hRgnLT(NULL), m_hRgnRB(NULL), m_hRgnLB(NULL), m_hRgnRT(NULL) {}

ZuSimpleDialog::~ZuSimpleDialog() { DeleteRegions(); }

void ZuSimpleDialog::DeleteRegions() {
    for (HRGN* region : {&m_hRgnLT, &m_hRgnRB, &m_hRgnLB, &m_hRgnRT}) {
        if (*region) ::DeleteObject(*region);
        *region = NULL;
    }
}

BOOL ZuSimpleDialog::OnInitDialog() {
    const CString skin = g_skinMgr.GetCurrentSkinPath();
    // The title bar is made before the base runs and without following the skin. The base's own
    // call then finds it existing and neither makes one nor registers it with the skin manager, so
    // the settings below stay.
    SetTitleBarVisible(TRUE, FALSE, FALSE);
    ZuTitleBar* title = GetTitleBar();
    if (title) {
        title->SetSectionName(L"CommonDlgTitleBar");
        title->LoadSkin(skin);
        ZuSysMenu* buttons = title->GetSysMenuWnd();
        buttons->ClearCmdInfo();
        buttons->AddCmdInfo(kCloseCommand, 0, TRUE);
        buttons->SetPicCount(1);
        if (ZuSkinMgr::m_bForOstrel) buttons->SetPicPart(4);
        buttons->m_sizeWnd = CSize(-1, -1);  // measured again for the one button
        buttons->SetBitmapFile(L"CloseBtn.bmp");
        title->ResizeControls();
    }
    BOOL result = ZuSkinDialog::OnInitDialog();
    LoadSkin(skin);
    return result;
}

int ZuSimpleDialog::LoadSkin(const wchar_t* skinFolder) {
    int result = ZuSkinDialog::LoadSkin(skinFolder);
    const CString section = GetIniSection();
    // The old corners go first, so a corner that the new skin does not name stays NULL and square.
    DeleteRegions();
    struct {
        const wchar_t* key;
        HRGN* region;
    } corners[] = {{L"RegionLT", &m_hRgnLT}, {L"RegionRT", &m_hRgnRT}, {L"RegionLB", &m_hRgnLB},
                   {L"RegionRB", &m_hRgnRB}};
    for (auto& corner : corners) {
        CString name = GetSkinInfo().GetString(corner.key, L"", section), path;
        // A name that leads out of the skin folder shapes nothing.
        if (name.IsEmpty() || !ContentPath::Join(skinFolder, name, path)) continue;
        *corner.region = GlobalHelper::CreateRGNFromFile(path, RGB(0, 0, 0), 0, 0, -1, -1);
    }
    SetRegion();
    return result;
}

void ZuSimpleDialog::SetRegion() {
    if (!GetSafeHwnd()) return;
    CRect window;
    GetWindowRect(&window);
    const int W = window.Width(), H = window.Height();
    HRGN shape = ::CreateRectRgn(0, 0, W, H);
    struct {
        HRGN region;
        bool right, bottom;
    } corners[] = {{m_hRgnLT, false, false}, {m_hRgnRB, true, true}, {m_hRgnLB, false, true}, {m_hRgnRT, true, false}};
    for (auto& corner : corners) {
        if (!corner.region) continue;
        // The corner is copied because OffsetRgn moves a region in place, and the loaded one must
        // stay at its origin for the next size. In a window 300 wide, a right corner whose box
        // ends at 8 moves by 292. The exclusive-or then cuts it out of the full rectangle.
        HRGN placed = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(placed, corner.region, NULL, RGN_COPY);
        RECT box;
        ::GetRgnBox(placed, &box);
        ::OffsetRgn(placed, corner.right ? W - box.right : 0, corner.bottom ? H - box.bottom : 0);
        ::CombineRgn(shape, shape, placed, RGN_XOR);
        ::DeleteObject(placed);
    }
    // The window owns the region from here on.
    if (!SetWindowRgn(shape, TRUE)) ::DeleteObject(shape);
}

void ZuSimpleDialog::OnSize(UINT nType, int cx, int cy) {
    ZuSkinDialog::OnSize(nType, cx, cy);
    // The region is fixed in pixels, so without this a larger window would stay clipped to its old
    // outline.
    SetRegion();
}

void ZuSimpleDialog::MoveControlWindow(int nID, int dx, int dy) {
    CWnd* control = GetDlgItem(nID);
    if (!control) return;
    // The rectangle is in the dialog's client coordinates, as MoveWindow expects for a child; the
    // shift is relative to where the control is now.
    CRect r = GetDlgItemRect(nID);
    r.OffsetRect(dx, dy);
    control->MoveWindow(&r, TRUE);
}
