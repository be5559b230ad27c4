// The skin-following window interface.
#include "ZuSkinItem.h"
#include "GlobalHelper.h"
#include "ZuSkinMgr.h"
#include "ContentPath.h"

namespace {

HBITMAP CopyBitmap(HBITMAP source) {
    return source ? (HBITMAP)CopyImage(source, IMAGE_BITMAP, 0, 0, 0) : NULL;
}

bool EndsWithBmp(const CString& path) { return path.Right(3).CompareNoCase(L"bmp") == 0; }

}  // namespace

ZuSkinItem::ZuSkinItem() : m_hBitmap(NULL), m_hWnd(NULL) {}

ZuSkinItem::ZuSkinItem(const ZuSkinItem& other)
    : m_strBmpName(other.m_strBmpName), m_hBitmap(CopyBitmap(other.m_hBitmap)), m_hWnd(other.m_hWnd) {}

ZuSkinItem& ZuSkinItem::operator=(const ZuSkinItem& other) {
    if (this == &other) return *this;
    HBITMAP copy = CopyBitmap(other.m_hBitmap);
    if (m_hBitmap) DeleteObject(m_hBitmap);
    m_hBitmap = copy;
    m_strBmpName = other.m_strBmpName;
    m_hWnd = other.m_hWnd;
    return *this;
}

ZuSkinItem::~ZuSkinItem() {
    // A destroyed window must never be reached by a later skin change.
    g_skinMgr.RemoveItem(this);
    if (g_pSkinMgr && g_pSkinMgr != &g_skinMgr) g_pSkinMgr->RemoveItem(this);
    if (m_hBitmap) DeleteObject(m_hBitmap);
}

int ZuSkinItem::LoadSkin(const wchar_t* skinFolder) {
    if (m_hBitmap) {
        DeleteObject(m_hBitmap);
        m_hBitmap = NULL;
    }
    // The name comes from the skin: a file outside the skin folder is never loaded.
    CString path;
    if (ContentPath::Join(skinFolder, m_strBmpName, path))
        m_hBitmap = EndsWithBmp(path) ? GlobalHelper::LoadBitmapPic(path) : GlobalHelper::LoadPictureEx(path);
    if (m_hWnd && IsWindow(m_hWnd)) InvalidateRect(m_hWnd, NULL, TRUE);
    return 1;
}
