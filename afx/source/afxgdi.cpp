// Device contexts and GDI objects: ownership of the handles, the temporary wrappers
// of foreign handles, and the drawing calls.
#include "afxwin.h"
#include "afxwndimpl_.h"

// Wraps GDI handles and device contexts in objects that delete what they own, and forwards drawing
// calls to Windows. Creators pass the new handle to Attach, which records the owner in a map of
// the AfxGetWndState state; FromHandle looks there first and otherwise makes a temporary wrapper
// that DeleteTempMap later discards without touching the handle. A CDC holds two handles: drawing
// goes to m_hDC, while most measurements and attribute queries use m_hAttribDC. They start out
// equal, and state setters update both when they differ, so that measuring agrees with drawing.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

// --- GDI objects ---

CGdiObject::CGdiObject() : m_hObject(NULL) {}

// Deletes the handle if one is still held. A wrapper that merely borrows its handle must have
// m_hObject cleared before it is destroyed, as DeleteTempMap does.
CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const { return AfxIsNullObject(this) ? NULL : m_hObject; }

// A temporary wrapper of the class that matches the object's kind.
static CGdiObject* NewWrapperFor(HGDIOBJ hObject) {
    // The typed FromHandle functions cast the result without a check, so the class made here has
    // to match the kind. Extended pens report a kind of their own but share CPen; an unknown kind
    // gets the plain base class.
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    case OBJ_PAL: return new CPalette;
    default: return new CGdiObject;
    }
}

// Prefers the permanent object that owns the handle, so callers get back the very object they
// attached. Otherwise it returns a temporary wrapper, reused until the next DeleteTempMap; the
// caller must neither delete it nor keep it beyond that point.
CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
    if (!hObject) return NULL;
    AfxWndState* st = AfxGetWndState();
    if (CGdiObject* p = st->gdiMap.LookupPermanent(hObject)) return p;
    DWORD kind = ::GetObjectType(hObject);
    // Temporaries are kept per object kind. If Windows reuses a handle value for another kind, the
    // search misses the old entry instead of returning, say, a CPen for what is now a font. Kinds
    // outside 0 to 15 share slot 0 with unrecognised handles.
    auto& temp = st->gdiTemp[kind < 16 ? kind : 0];
    auto it = temp.find(hObject);
    if (it != temp.end()) return it->second;
    CGdiObject* p = NewWrapperFor(hObject);
    p->m_hObject = hObject;
    temp[hObject] = p;
    return p;
}

void PASCAL CGdiObject::DeleteTempMap() {
    AfxWndState* st = AfxGetWndState();
    for (auto& temp : st->gdiTemp) {
        // The entries move to a local map first, so the shared map is already empty while the
        // wrappers are being destroyed.
        std::unordered_map<HGDIOBJ, CGdiObject*> doomed;
        doomed.swap(temp);
        for (auto& kv : doomed) {
            // With the handle cleared, the destructor's DeleteObject returns at once and the
            // foreign object survives its wrapper.
            kv.second->m_hObject = NULL;
            delete kv.second;
        }
    }
}

// Shared objects (stock objects, system colour brushes) may be attached to several
// wrappers; the map keeps the first.
BOOL CGdiObject::Attach(HGDIOBJ hObject) { return AfxGetWndState()->gdiMap.Attach(this, hObject); }

// Gives up ownership: whoever receives the handle has to delete it, as DeleteObject below does.
HGDIOBJ CGdiObject::Detach() { return AfxGetWndState()->gdiMap.Detach(this); }

// Detach runs first, as the argument, so the handle is given up before Windows destroys it and may
// reuse its value. Select the old object back into the DC beforehand: GDI requires that a pen or
// brush not be deleted while it is selected.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

// Returns the number of bytes stored, or 0 on failure. A null lpObject asks for the size of buffer
// needed.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
UINT CGdiObject::GetObjectType() const { return m_hObject ? (UINT)::GetObjectType(m_hObject) : 0; }
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

// --- pens and brushes ---

CPen* PASCAL CPen::FromHandle(HPEN hPen) { return (CPen*)CGdiObject::FromHandle(hPen); }
// A constructor cannot return the result of the creation, so callers who care about failure check
// the handle afterwards or use the default constructor and CreatePen.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}
// The pattern of nearly all the creators here: the new handle goes straight to Attach, a failed
// GDI call arrives there as NULL, and the result of Attach is the result of the creator.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
// The form for geometric and cosmetic pens. The lpStyle array of dash and gap lengths counts only
// with PS_USERSTYLE; otherwise GDI expects a count of 0 and a null array.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
    return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush) { return (CBrush*)CGdiObject::FromHandle(hBrush); }
CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
// The brush keeps its own copy of the pattern, so the bitmap may be deleted once this returns.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return pBitmap && Attach(::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}
// A packed DIB is a BITMAPINFO with the pixel data directly after it in memory; nUsage tells
// whether its colour table holds RGB values or palette indices.
BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage) {
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}
// The system owns this brush and hands the same one to every caller, which makes it one of the
// shared handles described at Attach.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

// --- fonts ---

CFont* PASCAL CFont::FromHandle(HFONT hFont) { return (CFont*)CGdiObject::FromHandle(hFont); }
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    return lpLogFont && Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, so 120 means 12 points. It travels in lfHeight, which
// CreatePointFontIndirect reads in that unit before replacing it with a logical height.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName) lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

// Here lfHeight of the input is in tenths of a point, not the usual logical units. The conversion
// is done on a copy, so the caller's structure keeps its value. Without a DC the screen's
// resolution and default mapping are used.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
    if (!lpLogFont) return FALSE;
    HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(NULL);
    LOGFONTW lf = *lpLogFont;
    // Tenths of a point (72 points an inch) to device pixels, then to logical units.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lf.lfHeight, 720)};
    ::DPtoLP(hDC, &pt, 1);
    // The origin is converted too and subtracted, so a shifted window or viewport origin does not
    // distort the height.
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // At 96 dpi a value of 120 gives 96 * 120 / 720 = 16 pixels, hence -16 in MM_TEXT. abs covers
    // mapping modes whose y axis points up, where the difference comes out negative; the minus
    // sign then asks for character height rather than cell height.
    lf.lfHeight = -abs(pt.y - ptOrg.y);
    if (!pDC) ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&lf);
}

// --- bitmaps ---

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap) { return (CBitmap*)CGdiObject::FromHandle(hBitmap); }

// The module that holds the resource is looked up first, so the bitmap need not be in the
// executable itself.
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCWSTR)RT_BITMAP);
    return Attach(::LoadBitmapW(hInst, lpszResourceName));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
// A null instance makes Windows load one of its own predefined OBM_ bitmaps instead of a resource
// of the program.
BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapW(NULL, MAKEINTRESOURCEW(nIDBitmap))); }
// Colours listed in lpColorMap are replaced while loading. The identifier is passed on as a
// number, so bitmaps with string names cannot be loaded this way.
BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(nIDBitmap), (LPCWSTR)RT_BITMAP);
    return Attach(::CreateMappedBitmap(module, (INT_PTR)nIDBitmap, nFlags, lpColorMap, nMapSize));
}
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
// The bitmap takes its colour format from what pDC currently holds. A new memory DC contains a
// monochrome 1 by 1 bitmap, so passing one gives a monochrome result; pass the window's DC for
// colour. A null pDC stands for the screen.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(NULL);
    BOOL ok = Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
    if (!pDC) ::ReleaseDC(NULL, hDC);
    return ok;
}
// Makes an ordinary compatible bitmap, which the system does not discard.
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}
// lpbInit and lpbmi are used only when flInit contains CBM_INIT; without it the bitmap's contents
// start out undefined. The format is that of the DC, not of the header.
BOOL CBitmap::CreateDIBitmap(CDC* pDC, const BITMAPINFOHEADER* lpbmih, DWORD flInit, const void* lpbInit,
                             const BITMAPINFO* lpbmi, UINT uUsage) {
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(NULL);
    BOOL ok = Attach(::CreateDIBitmap(hDC, lpbmih, flInit, lpbInit, lpbmi, uUsage));
    if (!pDC) ::ReleaseDC(NULL, hDC);
    return ok;
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
    return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}
// This size is a note attached to the bitmap, in tenths of a millimetre, and has no effect on its
// pixels. The previous values are returned.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
    CSize size;
    ::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &size);
    return size;
}
// Gives zeros unless SetBitmapDimension was called before; the pixel size comes from GetObject
// with a BITMAP.
CSize CBitmap::GetBitmapDimension() const {
    CSize size;
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return size;
}

// --- palettes ---

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette) { return (CPalette*)CGdiObject::FromHandle(hPalette); }
BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
// Unlike the bitmap creators, a null DC is refused here rather than replaced by the screen.
BOOL CPalette::CreateHalftonePalette(CDC* pDC) { return pDC && Attach(::CreateHalftonePalette(pDC->m_hDC)); }
// For a palette GetObject stores just a 16-bit entry count, so the buffer must be a WORD. It
// starts at 0, which is also the answer when the call fails.
int CPalette::GetEntryCount() {
    WORD nEntries = 0;
    GetObject(sizeof(WORD), &nEntries);
    return nEntries;
}
// With a null lpPaletteColors the return value is the number of entries in the palette.
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
// Changes the logical palette alone; the display follows when the palette is next realized.
UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
    return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
    return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor);
}

// --- regions ---

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn) { return (CRgn*)CGdiObject::FromHandle(hRgn); }
// The right and bottom edges lie outside the region: (0, 0, 10, 10) covers pixels 0 to 9 both
// ways.
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) {
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
BOOL CRgn::CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode) {
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
// Rebuilds a region from the data that GetRegionData stored; a null lpXForm means no
// transformation.
BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData) {
    return Attach(::ExtCreateRegion(lpXForm, nCount, pRgnData));
}
// Reshapes a region that already exists, so one of the Create functions must have succeeded first.
// It reuses the handle, where creating anew would need a new one.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT lpRect) {
    ::SetRectRgn((HRGN)m_hObject, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
// The result replaces the contents of this region, which therefore has to exist already; it may
// also be one of the sources. Only RGN_COPY does without a second region. An empty result is
// reported as NULLREGION, which differs from ERROR.
int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode) {
    if (!m_hObject || !pRgn1 || (nCombineMode != RGN_COPY && !pRgn2)) return ERROR;
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->m_hObject, pRgn2 ? (HRGN)pRgn2->m_hObject : NULL, nCombineMode);
}
int CRgn::CopyRgn(CRgn* pRgnSrc) {
    if (!m_hObject || !pRgnSrc) return ERROR;
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgnSrc->m_hObject, NULL, RGN_COPY);
}
BOOL CRgn::EqualRgn(CRgn* pRgn) const { return pRgn && ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->m_hObject); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
int CRgn::OffsetRgn(POINT point) { return ::OffsetRgn((HRGN)m_hObject, point.x, point.y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
// Call it first with a null buffer and a count of 0 to learn the size needed, then again with a
// buffer that large.
int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const {
    return (int)::GetRegionData((HRGN)m_hObject, nCount, lpRgnData);
}

// --- device contexts ---

CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE) {}

// Deletes only a DC that is still held. Window DCs must go back by ReleaseDC or EndPaint instead,
// so the derived destructors detach first and leave nothing to do here. The virtual releases
// called by Detach resolve to CDC's own versions at this stage.
CDC::~CDC() {
    if (m_hDC) ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const { return AfxIsNullObject(this) ? NULL : m_hDC; }

// The lambda makes the temporary wrapper for a DC with no CDC of its own. Both members get the
// same handle, so drawing and measuring agree. The wrapper lasts until DeleteTempMap and must not
// be kept longer.
CDC* PASCAL CDC::FromHandle(HDC hDC) {
    if (!hDC) return NULL;
    return AfxGetWndState()->dcMap.FromHandle(hDC, [](HDC h) {
        CDC* p = new CDC;
        p->m_hDC = p->m_hAttribDC = h;
        return p;
    });
}

void PASCAL CDC::DeleteTempMap() {
    // Both handles are cleared before a temporary wrapper goes, since its destructor would
    // otherwise call DeleteDC on a DC that belongs to someone else.
    AfxGetWndState()->dcMap.DeleteTemp([](CDC* p) { p->m_hDC = p->m_hAttribDC = NULL; });
}

// A window of a CS_OWNDC class hands out the same DC each time: several wrappers may
// hold it; the map keeps the first.
BOOL CDC::Attach(HDC hDC) {
    if (!AfxGetWndState()->dcMap.Attach(this, hDC)) return FALSE;
    // The attribute DC starts as the output DC; a caller that wants to measure for another device
    // replaces it afterwards through SetAttribDC.
    SetAttribDC(m_hDC);
    return TRUE;
}

// Through the virtual releases, which a derived DC may extend.
HDC CDC::Detach() {
    // Saved first, because ReleaseOutputDC clears the member. The caller then owns the returned
    // DC. A separate attribute DC is merely forgotten here, so whoever set it has to free it.
    HDC hDC = m_hDC;
    if (hDC) AfxGetWndState()->dcMap.RemovePermanent(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
// Replaces the handle alone, without the dcMap entry that Attach makes.
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = NULL; }
void CDC::ReleaseOutputDC() { m_hDC = NULL; }
CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEW*)lpInitData));
}
// An information context answers queries about a device without the cost of a full DC; nothing can
// be drawn on it.
BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEW*)lpInitData));
}
// A null pDC gives a memory DC compatible with the screen. Its surface is a single monochrome
// pixel until a bitmap is selected into it.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : NULL)); }
BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

// With one DC the result is its save level. With two, the levels may differ, say 3 and 1, and no
// single number fits both, so -1 is returned, which RestoreDC takes as the most recent save of
// each. Saves and restores must therefore nest strictly.
int CDC::SaveDC() {
    int nRetVal = 0;
    if (m_hAttribDC) nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && m_hDC && ::SaveDC(m_hDC)) nRetVal = -1;  // -1: restore the output DC's own
    return nRetVal;
}
// nSavedDC goes to both DCs unchanged: a positive value is an absolute save level, a negative one
// counts back from the latest save.
BOOL CDC::RestoreDC(int nSavedDC) {
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC && m_hDC) bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC) bRetVal = bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC);
    return bRetVal;
}
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// Selection applies to both DCs; the output DC's previous object is returned.
static HGDIOBJ SelectInto(CDC* pDC, HGDIOBJ hObject) {
    HGDIOBJ hOld = NULL;
    // When both members are the same handle, this branch is skipped and the object is selected
    // once. Selecting it twice would return the new object as the old one, and the caller could no
    // longer restore the real one.
    if (pDC->m_hDC != pDC->m_hAttribDC && pDC->m_hDC) hOld = ::SelectObject(pDC->m_hDC, hObject);
    if (pDC->m_hAttribDC) {
        HGDIOBJ h = ::SelectObject(pDC->m_hAttribDC, hObject);
        if (!hOld) hOld = h;
    }
    return hOld;
}

// The returned pen is the previous one, to be selected back before the new pen is deleted. It may
// be a temporary wrapper, so it should not be stored beyond the current message. The overloads for
// other objects work the same way.
CPen* CDC::SelectObject(CPen* pPen) {
    return pPen ? (CPen*)CGdiObject::FromHandle(SelectInto(this, pPen->m_hObject)) : NULL;
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
    return pBrush ? (CBrush*)CGdiObject::FromHandle(SelectInto(this, pBrush->m_hObject)) : NULL;
}
CFont* CDC::SelectObject(CFont* pFont) {
    return pFont ? (CFont*)CGdiObject::FromHandle(SelectInto(this, pFont->m_hObject)) : NULL;
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return pBitmap ? (CBitmap*)CGdiObject::FromHandle(SelectInto(this, pBitmap->m_hObject)) : NULL;
}
// For a region Windows returns its complexity, such as SIMPLEREGION, and not a handle, hence the
// cast to int. The region is copied into the DC as its clip region, so the CRgn may be changed or
// deleted afterwards.
int CDC::SelectObject(CRgn* pRgn) {
    if (!pRgn) return ERROR;
    return (int)(INT_PTR)SelectInto(this, pRgn->m_hObject);
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return pObject ? CGdiObject::FromHandle(SelectInto(this, pObject->m_hObject)) : NULL;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return hObject ? SelectInto(this, hObject) : NULL; }
CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return hObject ? CGdiObject::FromHandle(SelectInto(this, hObject)) : NULL;
}
// Palettes have their own Windows call and are selected into the output DC only. RealizePalette
// must follow before drawing uses the new colours.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, pPalette ? (HPALETTE)pPalette->m_hObject : NULL, bForceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
// These current-object queries ask the output DC, while the attribute getters below ask the
// attribute DC.
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }
CPalette* CDC::GetCurrentPalette() const { return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL)); }

// Attribute setters change both DCs and report the attribute DC's previous value.
#define AFX_SET_BOTH(call, ...)                                              \
    do {                                                                     \
        if (m_hDC != m_hAttribDC && m_hDC) old = call(m_hDC, __VA_ARGS__);   \
        if (m_hAttribDC) old = call(m_hAttribDC, __VA_ARGS__);               \
    } while (0)

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) {
    // AFX_SET_BOTH assigns to a local that must be called old. The attribute DC is set last, so
    // its previous value wins; the initial value remains when there is no DC at all.
    COLORREF old = CLR_INVALID;
    AFX_SET_BOTH(::SetBkColor, crColor);
    return old;
}
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetBkMode(int nBkMode) {
    // 0 is no valid background mode, so it tells the caller that nothing was set.
    int old = 0;
    AFX_SET_BOTH(::SetBkMode, nBkMode);
    return old;
}
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetTextColor(COLORREF crColor) {
    COLORREF old = CLR_INVALID;
    AFX_SET_BOTH(::SetTextColor, crColor);
    return old;
}
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetROP2(int nDrawMode) {
    int old = 0;
    AFX_SET_BOTH(::SetROP2, nDrawMode);
    return old;
}
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
int CDC::SetStretchBltMode(int nStretchMode) {
    int old = 0;
    AFX_SET_BOTH(::SetStretchBltMode, nStretchMode);
    return old;
}
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
int CDC::SetPolyFillMode(int nPolyFillMode) {
    int old = 0;
    AFX_SET_BOTH(::SetPolyFillMode, nPolyFillMode);
    return old;
}
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
UINT CDC::SetTextAlign(UINT nFlags) {
    UINT old = 0;
    AFX_SET_BOTH(::SetTextAlign, nFlags);
    return old;
}
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
int CDC::SetTextCharacterExtra(int nCharExtra) {
    int old = 0;
    AFX_SET_BOTH(::SetTextCharacterExtra, nCharExtra);
    return old;
}
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
// Choose the mapping mode before the extents: the fixed modes such as MM_LOMETRIC ignore attempts
// to change them.
int CDC::SetMapMode(int nMapMode) {
    int old = 0;
    AFX_SET_BOTH(::SetMapMode, nMapMode);
    return old;
}
COLORREF CDC::GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }

// --- coordinates ---

CPoint CDC::GetViewportOrg() const {
    CPoint point;
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}
// Both DCs move together so that conversions on the attribute DC still match what the output DC
// draws. The point returned is the attribute DC's previous origin, or the output DC's if there is
// no attribute DC.
CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint point;
    if (m_hDC != m_hAttribDC && m_hDC) ::SetViewportOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC) ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    return point;
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    CPoint point;
    if (m_hDC != m_hAttribDC && m_hDC) ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC) ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}
CSize CDC::GetViewportExt() const {
    CSize size;
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}
// Takes effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC set the window extent
// first, since Windows adjusts the viewport extent to keep both axes at one scale.
CSize CDC::SetViewportExt(int cx, int cy) {
    CSize size;
    if (m_hDC != m_hAttribDC && m_hDC) ::SetViewportExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC) ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}
CPoint CDC::GetWindowOrg() const {
    CPoint point;
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}
// The window origin is the logical point that falls on the viewport origin. In MM_TEXT with a
// window origin of (0, 100), logical y 150 is drawn at device y 50, which is how scrolling is
// usually done.
CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint point;
    if (m_hDC != m_hAttribDC && m_hDC) ::SetWindowOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC) ::SetWindowOrgEx(m_hAttribDC, x, y, &point);
    return point;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    CPoint point;
    if (m_hDC != m_hAttribDC && m_hDC) ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC) ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}
CSize CDC::GetWindowExt() const {
    CSize size;
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}
// The ratio of the two extents is the scale: a window extent of 1000 with a viewport extent of 500
// maps 200 logical units to 100 pixels.
CSize CDC::SetWindowExt(int cx, int cy) {
    CSize size;
    if (m_hDC != m_hAttribDC && m_hDC) ::SetWindowExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC) ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
// A RECT is laid out as two POINTs, top left and bottom right, which is why the count is 2. Where
// the mapping flips the y axis, top ends up greater than bottom.
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }
void CDC::DPtoLP(LPSIZE lpSize) const {
    // A size is the distance between two points; the origin cancels out.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, pts, 2);
    // With a viewport origin of 30 in MM_TEXT, a width of 50 converts as the points -30 and 20,
    // and the difference is 50 again. The result keeps its sign, so it is negative along an axis
    // that the mapping flips.
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }
void CDC::LPtoDP(LPSIZE lpSize) const {
    // The reverse of the DPtoLP version, with the same two-point method to cancel the origin.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

// --- clipping ---

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
// Visibility is tested on the output DC, the one whose clipping decides what gets drawn.
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
// A null region removes the clipping altogether. Windows copies the region and takes its
// coordinates in device units, whatever the mapping mode.
int CDC::SelectClipRgn(CRgn* pRgn) {
    int nRetVal = ERROR;
    HRGN hRgn = pRgn ? (HRGN)pRgn->m_hObject : NULL;
    if (m_hDC != m_hAttribDC && m_hDC) nRetVal = ::SelectClipRgn(m_hDC, hRgn);
    if (m_hAttribDC) nRetVal = ::SelectClipRgn(m_hAttribDC, hRgn);
    return nRetVal;
}
// A null region is valid only with RGN_COPY, where it resets the clipping; the other modes combine
// the region with the current one.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    int nRetVal = ERROR;
    HRGN hRgn = pRgn ? (HRGN)pRgn->m_hObject : NULL;
    if (m_hDC != m_hAttribDC && m_hDC) nRetVal = ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    if (m_hAttribDC) nRetVal = ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode);
    return nRetVal;
}
// The rectangle is in logical units, unlike the device units of SelectClipRgn. Clipping can only
// shrink here, as it does in IntersectClipRect, so bracket the call with SaveDC and RestoreDC to
// get the old region back.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC) nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC) nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}
int CDC::ExcludeClipRect(LPCRECT lpRect) {
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC) nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC) nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}
int CDC::IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CDC::OffsetClipRgn(int x, int y) {
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC) nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC) nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}
int CDC::OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }
// Keeps drawing out of the parts of the window still waiting to be painted, since WM_PAINT will
// cover them anyway.
int CDC::ExcludeUpdateRgn(CWnd* pWnd) { return pWnd ? ::ExcludeUpdateRgn(m_hDC, pWnd->m_hWnd) : ERROR; }

// --- lines and shapes ---

CPoint CDC::GetCurrentPosition() const {
    CPoint point;
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}
// The current position is kept in both DCs, because GetCurrentPosition reads the attribute DC
// while LineTo draws from the output DC's position.
CPoint CDC::MoveTo(int x, int y) {
    CPoint point;
    if (m_hDC != m_hAttribDC && m_hDC) ::MoveToEx(m_hDC, x, y, &point);
    if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &point);
    return point;
}
BOOL CDC::LineTo(int x, int y) {
    // The line is drawn on the output DC only; the attribute DC just has its position moved to the
    // same end point, so that GetCurrentPosition stays right. With a single DC, LineTo itself
    // moves the position.
    if (m_hAttribDC && m_hDC != m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}
// The last two points need not lie on the ellipse: the arc runs between the rays from the centre
// through them, counterclockwise by default. Equal points give the full ellipse.
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
// Neither uses nor moves the current position.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
// The first point starts the curve, and each curve adds two control points and an end point, so
// nCount is 3n + 1: 7 points for two curves.
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, nCount); }
// The figure is closed from the last point to the first, outlined with the current pen and filled
// with the current brush.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}
// Outlined with the pen and filled with the brush of the DC. In the default graphics mode the
// right and bottom edges are excluded, so (0, 0, 10, 10) ends at pixel 9.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT lpRect) {
    return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
// point holds the width and height of the ellipse that rounds the corners, not a position.
BOOL CDC::RoundRect(LPCRECT lpRect, POINT point) {
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT lpRect) { return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

// --- areas ---

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    // Without a brush nothing is painted. The brush is passed directly and need not be selected
    // into the DC.
    if (pBrush) ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->m_hObject);
}
// The border is one logical unit wide whatever the brush.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    if (pBrush) ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->m_hObject);
}
// Inverting the same rectangle a second time brings back the original pixels.
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }

// A solid fill through ExtTextOut's opaque rectangle: no brush to make or release.
// The background colour stays set to clr afterwards (painters rely on that).
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // cx or cy may be negative, in which case the strip extends left or up from the given point;
    // Draw3dRect uses this for its far edges.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The strips share no corner. For x 10, y 20, cx 100, cy 50 in MM_TEXT the top covers columns
    // 10 to 108 and the left rows 20 to 68. The right strip, column 109, and the bottom strip, row
    // 69, take the top right and bottom left corners as well.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 runs back from the far edge, so the strip lies just inside the rectangle; the
    // bottom strip does the same with its height.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}
// With BF_ADJUST in nFlags, lpRect is shrunk to the area inside the edge, so pass a copy if the
// original is still needed.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}
// Drawn by exclusive or, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

CBrush* PASCAL CDC::GetHalftoneBrush() {
    // Built once on the first call and shared by all callers, who must not delete it.
    static CBrush* s_brush = [] {
        WORD pattern[8];
        // Even rows get 0x5555 and odd rows 0xAAAA, so neighbouring rows are shifted by one pixel
        // and form a checkerboard. Rows of a monochrome bitmap are aligned to 16 bits, hence a
        // WORD for each 8-pixel row. When painted, 0 bits take the DC's text colour and 1 bits its
        // background colour.
        for (int i = 0; i < 8; ++i) pattern[i] = (WORD)(0x5555 << (i & 1));
        CBrush* brush = new CBrush;  // lives as long as the process
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        // The pattern brush has its own copy of the bits, so the bitmap is deleted straight away.
        // If the bitmap cannot be made, the CBrush is returned without a handle.
        if (hBitmap) {
            brush->Attach(::CreatePatternBrush(hBitmap));
            ::DeleteObject(hBitmap);
        }
        return brush;
    }();
    return s_brush;
}

// The frame of a rectangle as a region: the rectangle less its inside.
static HRGN FrameRegion(LPCRECT lpRect, SIZE size) {
    // Shrinking 0..100 by 3 leaves an inside of 3..97. Shrinking it by 60 gives 60..40, which the
    // intersection turns into an empty rectangle, so the whole rectangle becomes the frame. A size
    // of 0 leaves the inside as large as the rectangle and the frame empty.
    RECT inner = *lpRect;
    ::InflateRect(&inner, -size.cx, -size.cy);
    ::IntersectRect(&inner, &inner, lpRect);
    HRGN outer = ::CreateRectRgnIndirect(lpRect);
    HRGN hole = ::CreateRectRgnIndirect(&inner);
    ::CombineRgn(outer, outer, hole, RGN_DIFF);
    ::DeleteObject(hole);
    // The caller owns the region and has to delete it.
    return outer;
}

// Inverts the pixels under the region with the brush pattern. PATINVERT is an exclusive or, so
// repeating the call with the same region and brush undoes it. The DC's clip region is replaced
// and not restored, which is why DrawDragRect saves the DC around it.
static void InvertRegion(HDC hDC, HRGN hRgn, HBRUSH hBrush) {
    ::SelectClipRgn(hDC, hRgn);
    // GetClipBox answers in logical units, the units PatBlt expects, although the region itself is
    // in device units.
    RECT box;
    ::GetClipBox(hDC, &box);
    HGDIOBJ old = ::SelectObject(hDC, hBrush);
    ::PatBlt(hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::SelectObject(hDC, old);
}

// Moves the tracking frame during a drag. The first call passes a null lpRectLast and only draws;
// later calls pass the previous rectangle, size and brush so that the old frame is undone exactly.
// To erase at the end, pass the last frame with a new size of 0: the new region is then empty and
// just the old frame is inverted.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
    if (!lpRect || !m_hDC) return;
    if (!pBrush) pBrush = GetHalftoneBrush();
    if (!pBrushLast) pBrushLast = pBrush;
    int saved = ::SaveDC(m_hDC);  // the clip region is the caller's again afterwards
    HRGN rgnNew = FrameRegion(lpRect, size);
    if (lpRectLast) {
        HRGN rgnLast = FrameRegion(lpRectLast, sizeLast);
        // Handles are compared rather than CBrush pointers, since two wrappers may hold the same
        // brush. With one brush, pixels common to both frames are left alone, which avoids
        // flicker, and an unmoved frame changes nothing. With different brushes each frame needs
        // its own inversion.
        if (pBrush->m_hObject == pBrushLast->m_hObject) {
            // One inversion of the difference erases the old frame and draws the new.
            ::CombineRgn(rgnNew, rgnNew, rgnLast, RGN_XOR);
        } else {
            InvertRegion(m_hDC, rgnLast, (HBRUSH)pBrushLast->m_hObject);
        }
        ::DeleteObject(rgnLast);
    }
    InvertRegion(m_hDC, rgnNew, (HBRUSH)pBrush->m_hObject);
    ::DeleteObject(rgnNew);
    ::RestoreDC(m_hDC, saved);
}
// Region coordinates are taken as logical units here, unlike in SelectClipRgn.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return pRgn && pBrush && ::FillRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject);
}
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return pRgn && pBrush && ::FrameRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject, nWidth, nHeight);
}
BOOL CDC::InvertRgn(CRgn* pRgn) { return pRgn && ::InvertRgn(m_hDC, (HRGN)pRgn->m_hObject); }
BOOL CDC::PaintRgn(CRgn* pRgn) { return pRgn && ::PaintRgn(m_hDC, (HRGN)pRgn->m_hObject); }
// crColor is the colour of the boundary: filling spreads from the point until it meets that
// colour.
BOOL CDC::FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
// nFillType chooses the meaning of crColor: with FLOODFILLBORDER it is the boundary to stop at,
// with FLOODFILLSURFACE the colour of the area to replace.
BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

// The DST_ type is added here, so callers pass only DSS_ state flags. The brush matters only with
// DSS_MONO.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, NULL, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
}
BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush) {
    return DrawState(pt, size, pBitmap ? (HBITMAP)pBitmap->m_hObject : NULL, nFlags,
                     pBrush ? (HBRUSH)pBrush->m_hObject : NULL);
}
BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}
BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush) {
    return DrawState(pt, size, hIcon, nFlags, pBrush ? (HBRUSH)pBrush->m_hObject : NULL);
}
// bPrefixText decides whether & marks an underlined letter or is drawn as it is. An nTextLen of 0
// makes Windows measure the null-terminated string itself.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, NULL, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    CBrush* pBrush) {
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, pBrush ? (HBRUSH)pBrush->m_hObject : NULL);
}

// --- bit blocks ---

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
// A null source suits raster operations that read no source, such as BLACKNESS. Pixels come from
// the source's output DC.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : NULL, xSrc, ySrc, dwRop);
}
// Set the stretch mode on this DC, the destination, before shrinking an image. Width or height of
// opposite sign in source and destination mirrors the picture.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : NULL, xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

namespace {
typedef BOOL(WINAPI* TransparentBltFn)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

// msimg32 is loaded on first use: hosts that never blend do not need it.
HMODULE Msimg32() {
    // The result is kept even when loading fails, so there is no second attempt; the functions
    // below then return FALSE. The library is never unloaded, which keeps their cached function
    // pointers valid.
    static HMODULE h = ::LoadLibraryW(L"msimg32.dll");
    return h;
}
}  // namespace

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
    // The entry point is looked up on the first call only, and a failed lookup is remembered as
    // NULL.
    static TransparentBltFn fn =
        Msimg32() ? (TransparentBltFn)(void*)::GetProcAddress(Msimg32(), "TransparentBlt") : NULL;
    if (!fn || !pSrcDC) return FALSE;
    return fn(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
              clrTransparent);
}
// If blend asks for AC_SRC_ALPHA, the source must be a 32-bit bitmap whose colour values are
// already multiplied by their alpha.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
    static AlphaBlendFn fn = Msimg32() ? (AlphaBlendFn)(void*)::GetProcAddress(Msimg32(), "AlphaBlend") : NULL;
    if (!fn || !pSrcDC) return FALSE;
    return fn(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight, blend);
}
typedef BOOL(WINAPI* GradientFillFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
// dwMode determines what pMesh points to: GRADIENT_RECT structures for the two rectangle modes,
// GRADIENT_TRIANGLE for the triangle mode. Their members are indices into pVertices.
BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode) {
    static GradientFillFn fn = Msimg32() ? (GradientFillFn)(void*)::GetProcAddress(Msimg32(), "GradientFill") : NULL;
    if (!fn) return FALSE;
    return fn(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}
int CDC::StartDoc(LPCTSTR lpszDocName) {
    // Zeroing leaves lpszOutput null, so the output goes to the device of the DC and not to a
    // file.
    DOCINFOW info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}
// Returns CLR_INVALID for a point outside the clip region.
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
// Reports only success, not the colour actually set, which spares Windows the work of finding it.
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }

// --- text ---

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }
// The stored length is passed on, so text after an embedded null character is included.
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
// lpDxWidths gives the distance from each character cell to the next, one entry per character;
// null uses the font's own spacing.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, str.GetString(), (UINT)str.GetLength(), lpDxWidths);
}
CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin) {
    // Windows packs the extent into a DWORD with the height in the high word and the width in the
    // low one: 0x00100040 is 64 wide and 16 high.
    return CSize(
        (DWORD)::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin));
}
// nCount may be -1 for null-terminated text. With DT_CALCRECT nothing is drawn; lpRect is resized
// to fit the text instead.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}
// With DT_MODIFYSTRING the buffer must be writable and have room for four more characters.
int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams) {
    return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}
int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams) {
    // DT_MODIFYSTRING may write into the text: work on a copy with room for the ellipsis.
    std::wstring copy(str.GetString(), str.GetLength());
    // The four extra characters are room only: the length passed below is still that of the text.
    // What Windows writes is discarded with the copy, so str keeps its contents.
    copy.append(4, L'\0');
    return ::DrawTextExW(m_hDC, &copy[0], str.GetLength(), lpRect, nFormat, lpDTParams);
}
// Measured on the attribute DC, so layout follows the device it stands for. GetOutputTextExtent
// measures on the DC that is drawn on; the two can differ when the DCs do.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    CSize size;
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}
CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const {
    CSize size;
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return size;
}
CSize CDC::GetOutputTextExtent(const CString& str) const {
    return GetOutputTextExtent(str.GetString(), str.GetLength());
}
CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const {
    return CSize((DWORD)::GetTabbedTextExtentW(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions));
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const {
    return ::GetTextFaceW(m_hAttribDC, nCount, lpszFacename);
}
int CDC::GetTextFace(CString& rString) const {
    // Starts empty, so rString becomes an empty string if the call fails.
    wchar_t face[LF_FACESIZE] = {0};
    int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return n;
}
// Both ends of the range count: 'A' to 'Z' needs a buffer of 26 ints.
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}
// With a null lpfnOutput Windows draws with TextOut and takes lpData as a pointer to the string.
BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x,
                     int y, int nWidth, int nHeight) {
    return ::GrayStringW(m_hDC, pBrush ? (HBRUSH)pBrush->m_hObject : NULL, (GRAYSTRINGPROC)lpfnOutput, lpData, nCount,
                         x, y, nWidth, nHeight);
}

// --- paths and device-independent bits ---

BOOL CDC::BeginPath() { return ::BeginPath(m_hDC); }
// Drawing between BeginPath and EndPath is recorded, not shown. The path has to be ended before it
// can be stroked, filled or used for clipping.
BOOL CDC::EndPath() { return ::EndPath(m_hDC); }
BOOL CDC::AbortPath() { return ::AbortPath(m_hDC); }
BOOL CDC::StrokePath() { return ::StrokePath(m_hDC); }
BOOL CDC::FillPath() { return ::FillPath(m_hDC); }
// Stroking or filling uses up the path, so doing both takes this single call rather than
// StrokePath followed by FillPath.
BOOL CDC::StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
BOOL CDC::SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
// Copies pixels one to one, with the size given in device pixels; StretchDIBits below scales and
// works in logical units.
int CDC::SetDIBitsToDevice(int x, int y, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc, UINT uStartScan,
                           UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT fuColorUse) {
    return ::SetDIBitsToDevice(m_hDC, x, y, dwWidth, dwHeight, xSrc, ySrc, uStartScan, cScanLines, lpvBits, lpbmi,
                               fuColorUse);
}
int CDC::StretchDIBits(int x, int y, int nWidth, int nHeight, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                       const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage, DWORD dwRop) {
    return ::StretchDIBits(m_hDC, x, y, nWidth, nHeight, xSrc, ySrc, nSrcWidth, nSrcHeight, lpBits, lpBitsInfo, iUsage,
                           dwRop);
}

// --- the DCs of windows ---

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(AfxSafeHwnd(pWnd)) {
    // BeginPaint validates the update region, so make this object only while handling WM_PAINT,
    // once per message. m_ps is kept because EndPaint needs the same structure.
    if (m_hWnd) Attach(::BeginPaint(m_hWnd, &m_ps));
}
CPaintDC::~CPaintDC() {
    // EndPaint gives the DC back to Windows. Detach afterwards clears the members, so the base
    // destructor does not call DeleteDC on it.
    if (m_hWnd) ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

// GetDC with a null window returns the DC of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(AfxSafeHwnd(pWnd)) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() {
    // Detaching first leaves the base destructor nothing to delete: a DC from GetDC has to be
    // released, together with the window it came from.
    HDC hDC = Detach();
    if (hDC) ::ReleaseDC(m_hWnd, hDC);
}

CMetaFileDC::~CMetaFileDC() {
    // After Close or CloseEnhanced the DC is gone and the caller owns the metafile, so nothing is
    // left to do.
    if (!m_hDC) return;
    // Never closed: the metafile is finished and thrown away, not merely a DC deleted.
    if (m_bEnhanced) ::DeleteEnhMetaFile(CloseEnhanced());
    else ::DeleteMetaFile(Close());
}

BOOL CMetaFileDC::Create(LPCTSTR lpszFilename) {
    // One recording at a time: close the current one before starting another, or its DC would be
    // lost.
    if (m_hDC) return FALSE;
    // Recorded before Attach, because Close, CloseEnhanced and the destructor use this flag to
    // choose the matching Windows call. A null file name keeps the metafile in memory.
    m_bEnhanced = false;
    return Attach(::CreateMetaFileW(lpszFilename));
}

// The reference DC supplies the resolution stored in the metafile; null means the current display.
// lpBounds is in hundredths of a millimetre, not in logical units.
BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription) {
    if (m_hDC) return FALSE;
    m_bEnhanced = true;
    return Attach(::CreateEnhMetaFileW(pDCRef ? pDCRef->GetSafeHdc() : NULL, lpszFileName, lpBounds, lpszDescription));
}

// Ends the recording and passes ownership of the metafile to the caller. A second call, or a call
// on an enhanced recording, returns NULL and changes nothing.
HMETAFILE CMetaFileDC::Close() {
    if (!m_hDC || m_bEnhanced) return NULL;
    return ::CloseMetaFile(Detach());
}

// The counterpart of Close for recordings started by CreateEnhanced; the caller must delete the
// handle with DeleteEnhMetaFile.
HENHMETAFILE CMetaFileDC::CloseEnhanced() {
    if (!m_hDC || !m_bEnhanced) return NULL;
    return ::CloseEnhMetaFile(Detach());
}

// This DC covers the whole window with its caption and borders, and its origin is the window's top
// left corner, not that of the client area.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(AfxSafeHwnd(pWnd)) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() {
    HDC hDC = Detach();
    // Released, not deleted, as for CClientDC.
    if (hDC) ::ReleaseDC(m_hWnd, hDC);
}
