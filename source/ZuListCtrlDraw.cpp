// ZuListCtrl: custom drawing of every cell kind, the empty view and the drag target.
#include "ZuListCtrl.h"
#include "GlobalHelper.h"
#include "ZuSkinMgr.h"
#include <afxgdiscope_.h>

namespace {

const int kCheckSize = 13;
const COLORREF kCheckFrame = RGB(192, 192, 192);
// Pixels per tree level, and also the side of the square that holds the expand box.
const int kLevelWidth = 16;
const COLORREF kWhite = RGB(255, 255, 255);
// Added to the bitmap's height to get the picture area of the empty view; twice this is the height
// of the text strip when there is no picture.
const int kPictureExtra = 20;
const UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// Strokes of the check mark: each a line (x, y) -> (x, y + 3) from the box origin.
const POINT kCheckMark[] = {{10, 4}, {9, 5}, {8, 6}, {7, 7}, {6, 8}, {5, 7}, {4, 6}};

// LineTo leaves out the end point, so callers pass an end one pixel beyond the last one they want
// drawn.
void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// Three rows of the combo arrow from (x, y).
void DrawComboArrow(CDC* pDC, int x, int y) {
    // With the end points left out, the rows are 5, 3 and 1 pixels wide, each starting one pixel
    // further right.
    Line(pDC, x, y, x + 5, y);
    Line(pDC, x + 1, y + 1, x + 4, y + 1);
    Line(pDC, x + 2, y + 2, x + 3, y + 2);
}

// One conversion spec "%[flags][width][.precision](d|i|u|x|X|o)" starting at text[i];
// its length, or 0 when it is not one.
int IntegerConversionLength(const CString& text, int i) {
    const int n = text.GetLength();
    int j = i + 1;
    while (j < n && wcschr(L"-+ #0", text[j])) ++j;
    while (j < n && iswdigit(text[j])) ++j;
    // A dot without digits after it is accepted, as printf reads it as precision 0.
    if (j < n && text[j] == L'.') {
        ++j;
        while (j < n && iswdigit(text[j])) ++j;
    }
    // Size prefixes such as l or h are not accepted, because the argument is a plain int. For
    // "%5d" at i = 0, j stops at 2 and the length is 3.
    return j < n && wcschr(L"diuxXo", text[j]) ? j - i + 1 : 0;
}

}  // namespace

// Expands a caller's format with the percentage as its single argument. "Done %d%%" with 40 gives
// "Done 40%". A second conversion, or one that does not take an int, such as %s, returns the
// format unchanged, so Format never reads an argument that was not passed.
CString ZuListCtrl::FormatProgressText(const CString& strFormat, int nPercent) {
    CString result;
    int conversions = 0;
    const int n = strFormat.GetLength();
    for (int i = 0; i < n; ++i) {
        if (strFormat[i] != L'%') {
            result += strFormat[i];
            continue;
        }
        if (i + 1 < n && strFormat[i + 1] == L'%') {
            result += L'%';
            // Skips the second percent sign of the pair.
            ++i;
            continue;
        }
        const int length = IntegerConversionLength(strFormat, i);
        if (length == 0 || ++conversions > 1) return strFormat;  // not ours to interpret: shown as it stands
        CString spec = strFormat.Mid(i, length), number;
        number.Format(spec, nPercent);
        result += number;
        // The loop's own ++i supplies the last step past the conversion.
        i += length - 1;
    }
    return result;
}

// --- dispatch ---

void ZuListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = CustomDraw((NMLVCUSTOMDRAW*)pNMHDR); }

// Each return value asks for the next stage: the control reports items only after
// CDRF_NOTIFYITEMDRAW, and cells and the post-paint stage only after the flags returned for the
// item. Cells are then painted by DrawCell, and the drop frame goes on top once the row is
// complete.
LRESULT ZuListCtrl::CustomDraw(NMLVCUSTOMDRAW* pDraw) {
    const DWORD stage = pDraw->nmcd.dwDrawStage;
    const int nItem = (int)pDraw->nmcd.dwItemSpec;
    if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
    if (stage == CDDS_ITEMPOSTPAINT) {
        // The state is set by DragOver on the row that would take the drop.
        if (!(GetItemState(nItem, LVIS_DROPHILITED) & LVIS_DROPHILITED)) return CDRF_DODEFAULT;
        CRect row;
        if (CListCtrl::GetItemRect(nItem, &row, LVIR_BOUNDS)) pDC->DrawFocusRect(&row);
        return CDRF_SKIPDEFAULT;
    }
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;
    return DrawCell(pDraw, pDC, nItem, pDraw->iSubItem);
}

// The order of the tests decides the look when a cell has several kinds set: progress, combo,
// check box, tree, edit, then image and text. DrawTreeItem relies on it, since a tree cell left
// with a check state would be drawn as a plain check box.
LRESULT ZuListCtrl::DrawCell(NMLVCUSTOMDRAW* pDraw, CDC* pDC, int nItem, int nSubItem) {
    XLISTCTRLDATA* row = GetRowData(nItem);
    XLISTCTRLDATA* cell = CellOf(row, nSubItem);
    COLORREF crText = cell ? cell->crText : m_crWindowText;
    COLORREF crBkgnd = cell ? cell->crBackground : m_crWindow;
    // The enabled flag of the first cell stands for the whole row.
    if (row && !row[0].bEnabled) crText = m_crGrayText;
    pDraw->clrText = crText;
    pDraw->clrTextBk = crBkgnd;
    CRect rect;
    if (!GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, rect)) return CDRF_DODEFAULT;
    if (cell) {
        if (cell->bShowProgress) {
            DrawProgress(nItem, nSubItem, pDC, crText, crBkgnd, rect, row);
            return CDRF_SKIPDEFAULT;
        }
        if (cell->bCombo) {
            // A combo cell looks like ordinary text until its row is selected.
            if (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED)
                DrawComboBox(nItem, nSubItem, pDC, crText, crBkgnd, rect, row);
            else
                DrawTextW(nItem, nSubItem, pDC, crText, crBkgnd, rect, row);
            return CDRF_SKIPDEFAULT;
        }
        if (cell->nCheckedState != -1) {
            DrawCheckbox(nItem, nSubItem, pDC, crText, crBkgnd, rect, row, 9);
            return CDRF_SKIPDEFAULT;
        }
        if (cell->pTreeItem) {
            DrawTreeItem(nItem, nSubItem, pDC, crText, crBkgnd, rect, row);
            return CDRF_SKIPDEFAULT;
        }
        if (cell->bEdit) {
            DrawEdit(nItem, nSubItem, rect);
            // The control goes on to draw the cell itself, with the clrText and clrTextBk set
            // above.
            return CDRF_DODEFAULT;
        }
    }
    const int width =
        DrawImage(nItem, nSubItem, pDC, crText, crBkgnd, rect, m_HeaderCtrl.GetSpacing(), cell ? cell->nImage : -1);
    // DrawImage has filled the whole cell and returns 0 when it drew no image, so the text then
    // starts at the cell's left edge.
    rect.left += width;
    DrawTextW(nItem, nSubItem, pDC, crText, crBkgnd, rect, row);
    return CDRF_SKIPDEFAULT;
}

// Replaces the colours just for selected cells. Without full-row select, that means column 0
// alone. With the focus elsewhere, the selection turns to the button colour if LVS_SHOWSELALWAYS
// is set; otherwise the cell keeps the colours passed in.
void ZuListCtrl::GetDrawColors(int nItem, int nSubItem, COLORREF& crText, COLORREF& crBkgnd) {
    if (!(GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED)) return;
    if (!(GetExtendedStyle() & LVS_EX_FULLROWSELECT) && nSubItem != 0) return;
    if (::GetFocus() == m_hWnd) {
        crText = m_crHighLightText;
        crBkgnd = m_crHighLight;
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
        crText = m_crWindowText;
        crBkgnd = m_crBtnFace;
    }
}

// --- looks ---

int ZuListCtrl::DrawImage(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect rect,
                          int nMargin, int nImage) {
    GetDrawColors(nItem, nSubItem, crText, crBkgnd);
    // Done before the checks below, so the background is painted even for a cell that has no
    // image.
    pDC->FillSolidRect(&rect, crBkgnd);
    rect.left += nMargin;
    CImageList* images = GetImageList(LVSIL_SMALL);
    // The margin is not returned either: without an image the text is not indented.
    if (!images || !images->GetSafeHandle() || nImage < 0 || rect.Width() <= 0) return 0;
    int w = 0, h = 0;
    ImageList_GetIconSize(images->GetSafeHandle(), &w, &h);
    const CPoint at(rect.left, (rect.top + rect.bottom) / 2 - h / 2);
    const CSize size(w < rect.Width() ? w : rect.Width(), h < rect.Height() ? h : rect.Height());
    // Icons are blended against the row's colour. The image list serves all rows, so its old
    // background colour is put back afterwards.
    const COLORREF previous = images->SetBkColor(crBkgnd);
    images->DrawIndirect(pDC, nImage, at, size, CPoint(0, 0), ILD_NORMAL, SRCCOPY);
    images->SetBkColor(previous);
    // The full icon width, even if a narrow cell cut the drawing: margin 6 and a 16-pixel icon
    // give 22.
    return nMargin + w;
}

UINT ZuListCtrl::ColumnAlignment(int nSubItem) {
    // Zeroed, so without a header window the format reads as HDF_LEFT and the text is left
    // aligned.
    HDITEMW item = {0};
    item.mask = HDI_FORMAT;
    if (m_HeaderCtrl.m_hWnd) ::SendMessage(m_HeaderCtrl.m_hWnd, HDM_GETITEMW, nSubItem, (LPARAM)&item);
    switch (item.fmt & HDF_JUSTIFYMASK) {
        case HDF_LEFT: return DT_LEFT;
        case HDF_CENTER: return DT_CENTER;
        default: return DT_RIGHT;
    }
}

void ZuListCtrl::DrawTextW(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                           XLISTCTRLDATA* pXLCD) {
    GetDrawColors(nItem, nSubItem, crText, crBkgnd);
    pDC->FillSolidRect(&rect, crBkgnd);
    CString text = GetItemText(nItem, nSubItem);
    if (text.IsEmpty()) return;
    const UINT align = ColumnAlignment(nSubItem);
    // The space serves as left padding. It is part of the measured text too, but not of the cell's
    // stored text.
    if (align == DT_LEFT) text = L" " + text;
    const UINT flags = kTextFlags | align;
    XLISTCTRLDATA* cell = CellOf(pXLCD, nSubItem);
    CFont* font = GetFontEx();
    // Declared before fontGuard and so destroyed after it; a font must not be deleted while it is
    // selected into a device context.
    CFont bold;
    if (cell && cell->bBold && font) {
        LOGFONTW lf = {0};
        font->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        bold.CreateFontIndirect(&lf);
    }
    CSelectGuard fontGuard(pDC, bold.GetSafeHandle() ? &bold : font);
    CBkModeGuard transparent(pDC, TRANSPARENT);
    CTextColorGuard textColour(pDC, crText);
    CBkColorGuard background(pDC, crBkgnd);
    CRect measured(rect);
    // Measured without the ellipsis flag, to get the width of the full text. Left-aligned text 120
    // pixels wide in a cell from 100 to 200 ends at 220, so the cell is marked truncated and
    // OnToolTipText offers the full text.
    pDC->DrawText(text, &measured, (flags & ~DT_END_ELLIPSIS) | DT_CALCRECT);
    if (cell) cell->bTextTruncated = measured.right > rect.right;
    if (cell && nSubItem == m_nProfileSubItem && pXLCD[0].nCheckedState != -1 && m_pProfileDropDownImage &&
        !m_pProfileDropDownImage->IsNull()) {
        // The position at paint time decides, so a repaint that ProfileHover did not cause also
        // draws the right state.
        CPoint cursor;
        s_pfnGetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (rect.PtInRect(cursor)) {
            DrawProfileText(pDC, text, rect, flags);
            return;
        }
    }
    pDC->DrawText(text, &rect, flags);
}

void ZuListCtrl::DrawProfileText(CDC* pDC, const CString& text, CRect& rect, UINT flags) {
    pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    const int imageWidth = m_pProfileDropDownImage->GetWidth();
    const int imageHeight = m_pProfileDropDownImage->GetHeight();
    CRect textRect(rect);
    // Leaves 2 pixels on either side of the image: with the cell ending at 200 and a 16-pixel
    // image, text ends at 180 and the image covers 182 to 198.
    textRect.right -= imageWidth + 4;
    pDC->DrawText(text, &textRect, flags);
    int y = rect.top + (rect.Height() - imageHeight) / 2;
    // An image taller than the row starts at the top edge instead of reaching into the row above.
    if (y < rect.top) y = rect.top;
    // Black pixels of the image are treated as transparent.
    m_pProfileDropDownImage->TransparentBlt(pDC->GetSafeHdc(), textRect.right + 2, y, RGB(0, 0, 0));
}

// nOffset is the gap left of the box and applies when the cell has text: DrawCell passes 9,
// DrawTreeItem passes 0 because it has already moved the rectangle. The row's data supplies the
// check state and, through its first cell, whether the mark is greyed.
void ZuListCtrl::DrawCheckbox(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                              XLISTCTRLDATA* pXLCD, int nOffset) {
    GetDrawColors(nItem, nSubItem, crText, crBkgnd);
    pDC->FillSolidRect(&rect, crBkgnd);
    XLISTCTRLDATA* cell = CellOf(pXLCD, nSubItem);
    if (!cell) return;
    const CString text = GetItemText(nItem, nSubItem);
    int x0 = rect.left + nOffset;
    const int y0 = rect.top + (rect.Height() - kCheckSize) / 2;
    // Without text the box is centred in the cell: from 100 to 160, x0 is 100 + 30 - 7 = 123.
    if (text.IsEmpty()) x0 = rect.left + (rect.right - rect.left) / 2 - 7;
    CPen framePen;
    CBrush fill;
    if (framePen.CreatePen(PS_SOLID, 1, kCheckFrame) && fill.CreateSolidBrush(m_crWindow)) {
        CSelectGuard pen(pDC, &framePen);
        CSelectGuard brush(pDC, &fill);
        pDC->RoundRect(x0 + 1, y0 + 1, x0 + kCheckSize, y0 + kCheckSize, 2, 2);
    }
    CPen markPen;
    // State 1 draws the mark; other values leave the box empty.
    if (cell->nCheckedState == 1 &&
        markPen.CreatePen(PS_SOLID, 1, pXLCD[0].bEnabled ? m_crCheckEnableState : m_crGrayText)) {
        CSelectGuard pen(pDC, &markPen);
        for (const POINT& stroke : kCheckMark) Line(pDC, x0 + stroke.x, y0 + stroke.y, x0 + stroke.x, y0 + stroke.y + 3);
    }
    if (text.IsEmpty()) return;
    CBkModeGuard transparent(pDC, TRANSPARENT);
    CTextColorGuard textColour(pDC, crText);
    CBkColorGuard background(pDC, crBkgnd);
    CSelectGuard font(pDC, GetFontEx());
    CRect textRect(x0 + kCheckSize + 4, rect.top, rect.right, rect.bottom);
    pDC->DrawText(text, &textRect, kTextFlags | DT_LEFT);
}

// Painting has two side effects here: an empty cell receives its initial selection as text, and a
// clicked combo opens its list. The colours passed in are not used; the cell keeps a white field
// even though its row is selected.
void ZuListCtrl::DrawComboBox(int nItem, int nSubItem, CDC* pDC, COLORREF /*crText*/, COLORREF /*crBkgnd*/,
                              CRect& rect, XLISTCTRLDATA* pXLCD) {
    XLISTCTRLDATA* cell = CellOf(pXLCD, nSubItem);
    if (!cell) return;
    const CRect adjusted(rect.left + 1, rect.top, rect.right - 2, rect.bottom + 1);
    const int L = adjusted.left, R = adjusted.right, T = adjusted.top, B = adjusted.bottom;
    CPen outline;
    if (outline.CreatePen(PS_SOLID, 1, m_crBtnShadow)) {
        CSelectGuard pen(pDC, &outline);
        Line(pDC, L, B - 2, R, B - 2);
        Line(pDC, L, T, R, T);
        Line(pDC, L, T, L, B - 2);
        Line(pDC, R, T, R, B - 1);
    }
    CRect inner(adjusted);
    inner.DeflateRect(2, 2);
    pDC->FillSolidRect(&inner, kWhite);
    // A square as high as the cell, at its right end: R = 198, T = 0, B = 20 gives 179 to 199, and
    // 181 to 197 after deflating.
    CRect button(R + 1 - (B - T), T, R + 1, B);
    button.DeflateRect(2, 2);

    CString text = GetItemText(nItem, nSubItem);
    // The index is checked against the array, so an initial selection outside it leaves the cell
    // empty.
    if (text.IsEmpty() && cell->psa && cell->nInitialComboSel >= 0 && cell->nInitialComboSel < cell->psa->GetSize()) {
        // Written without a repaint of its own: this draw shows it.
        text = cell->psa->GetAt(cell->nInitialComboSel);
        SetCellText(nItem, nSubItem, text);
    }
    if (!text.IsEmpty()) {
        CRect textRect(L + 2, T - 1, button.left - 1, B);
        CBkModeGuard transparent(pDC, TRANSPARENT);
        CTextColorGuard textColour(pDC, pXLCD[0].bEnabled ? m_crWindowText : m_crGrayText);
        CBkColorGuard background(pDC, m_crWindow);
        CSelectGuard font(pDC, GetFontEx());
        pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    CPen arrow;
    arrow.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CSelectGuard arrowPen(pDC, &arrow);
    if (!cell->bComboIsClicked) {
        pDC->DrawEdge(&button, EDGE_RAISED, BF_RECT);
        CRect face(button);
        face.DeflateRect(2, 2);
        pDC->FillSolidRect(&face, m_crBtnFace);
        if (arrow.GetSafeHandle()) DrawComboArrow(pDC, face.left + 1, face.top + 2);
        return;
    }
    // Recorded in the pressed state alone; the raised button has returned by now.
    m_rectComboButton = button;
    CBrush frame;
    if (frame.CreateSolidBrush(m_cr3DShadow)) pDC->FrameRect(&button, &frame);
    CRect face(button);
    face.DeflateRect(1, 1);
    pDC->FillSolidRect(&face, m_crBtnFace);
    if (arrow.GetSafeHandle()) DrawComboArrow(pDC, face.left + 3, face.top + 4);
    // The list is opened from the paint because the cell's final rectangle is known here. The test
    // keeps further repaints from opening another while one exists.
    if (!m_pListBox) OpenComboList(nItem, nSubItem, adjusted, cell);
}

// Draws the frame and the bar, then the message twice, each time clipped to one part of the bar,
// so that the text changes colour where the bar ends.
void ZuListCtrl::DrawProgress(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                              XLISTCTRLDATA* pXLCD) {
    (void)nItem;
    XLISTCTRLDATA* cell = CellOf(pXLCD, nSubItem);
    if (!cell) return;
    const int L = rect.left + 1, R = rect.right - 2, B = rect.bottom - 1, T = rect.top;
    CPen outline;
    if (outline.CreatePen(PS_SOLID, 1, m_crBtnShadow)) {
        CSelectGuard pen(pDC, &outline);
        Line(pDC, L, B, R + 1, B);
        Line(pDC, L, T, R, T);
        Line(pDC, L, T, L, B);
        Line(pDC, R, T, R, B);
    }
    pDC->FillSolidRect(CRect(L + 1, T + 1, R, B), m_crProcessStatusBg);
    CPen highlight;
    if (!ZuSkinMgr::m_bForOstrel && highlight.CreatePen(PS_SOLID, 1, kWhite)) {
        CSelectGuard pen(pDC, &highlight);
        Line(pDC, L + 1, T + 1, R, T + 1);
        Line(pDC, L + 1, T + 1, L + 1, B);
    }
    // Clamped, so a value such as 130 neither draws past the frame nor appears in the text.
    const int percent = cell->nProgressPercent < 0 ? 0 : (cell->nProgressPercent > 100 ? 100 : cell->nProgressPercent);
    // Whole pixels, rounded down: an inner width of 150 at 33 percent gives 49.
    const int done = (R - L - 1) * percent / 100;
    const CRect doneRect(L + 1, T + 1, L + 1 + done, B);
    const CRect restRect(L + 2 + done, T + 1, R, B);
    if (percent > 0) pDC->FillSolidRect(&doneRect, m_crHighLight);
    if (!cell->bShowProgressMessage) return;
    CString text;
    // An empty message stands for the bare percentage. At 0 percent it goes through
    // FormatProgressText instead, comes back empty, and no text is drawn.
    if (cell->strProgressMessage.IsEmpty() && percent != 0)
        text.Format(L"%d%%", percent);
    else
        text = FormatProgressText(cell->strProgressMessage, percent);
    if (text.IsEmpty()) return;
    CBkModeGuard transparent(pDC, TRANSPARENT);
    CSelectGuard font(pDC, GetFontEx());
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    {
        // Lives in its own block, so this clip ends before the one for the rest of the bar is set.
        CClipGuard clip(pDC, &doneRect);
        CTextColorGuard colour(pDC, crBkgnd);
        CRect textRect(L + 1, T + 2, R - 1, B - 1);
        pDC->DrawText(text, &textRect, flags);
    }
    CClipGuard clip(pDC, &restRect);
    CTextColorGuard colour(pDC, crText);
    // The same rectangle as in the first pass; a different one would shift the two halves of a
    // letter against each other.
    CRect textRect(L + 1, T + 2, R - 1, B - 1);
    pDC->DrawText(text, &textRect, flags);
}

// --- tree ---

void ZuListCtrl::DrawTreeLines(CDC* pDC, CTreeItem* pNode, int nItem, const CRect& rect, int nColumnWidth) {
    // Climbs from the node to the root and draws one vertical line per level. At each level the
    // last sibling on display tells how far down the line must run; a root node has no parent and
    // gets no lines.
    const int yMid = rect.top + rect.Height() / 2;
    BOOL ownLevel = TRUE;
    for (CTreeItem* child = pNode; child->m_pParent; child = child->m_pParent, ownLevel = FALSE) {
        CTreeItem* lastShown = NULL;
        POSITION pos = child->m_pParent->m_listChild.GetHeadPosition();
        while (pos) {
            CTreeItem* sibling = (CTreeItem*)child->m_pParent->m_listChild.GetNext(pos);
            // An index of -1 marks a node without a row; the search ends at the first one.
            if (sibling->m_nIndex == -1) break;
            lastShown = sibling;
        }
        if (!lastShown) continue;
        // The middle of the level's 16-pixel square: indent 2 in a cell starting at 0 gives 24,
        // the centre of the box that TreeBoxRect places at 16 to 32.
        const int x = rect.left + kLevelWidth * lastShown->m_nIndent - 8;
        // The connector ends at the column's right edge, wherever the column stands.
        const int columnRight = rect.left + nColumnWidth;
        const int xEnd = x + 8 < columnRight ? x + 8 : columnRight;
        // The last child: its line comes from above and turns right at mid-height, forming a
        // corner.
        if (ownLevel && lastShown->m_nIndex == nItem) {
            Line(pDC, x, rect.top, x, yMid);
            Line(pDC, x, yMid, xEnd, yMid);
        } else if (ownLevel && lastShown->m_nIndex > nItem) {
            Line(pDC, x, yMid, xEnd, yMid);
            Line(pDC, x, rect.top, x, rect.bottom);
        } else if (!ownLevel && lastShown->m_nIndex > nItem) {
            Line(pDC, x, rect.top, x, rect.bottom);
        }
    }
}

void ZuListCtrl::DrawTreeBox(int nItem, int nSubItem, CDC* pDC, CTreeItem* pNode, const CRect& rect) {
    CRect box = TreeBoxRect(rect, pNode);
    const int cx = box.left + 8, cy = box.top + 8;
    const int icon = pNode->IsCollapsed() ? m_nCollapsedIconId : m_nExpandedIconId;
    // -1 means no icon was set for this state; the box is then drawn with lines.
    if (icon != -1) {
        DrawImage(nItem, nSubItem, pDC, m_crWindowText, m_crWindow, box, 0, icon);
        return;
    }
    pDC->Rectangle(&box);
    // The vertical stroke turns the minus into a plus for a collapsed node. Both strokes are 5
    // pixels long and cross at the centre of the box.
    if (pNode->IsCollapsed()) Line(pDC, cx, cy - 2, cx, cy + 3);
    Line(pDC, cx - 2, cy, cx + 3, cy);
}

// Level 1 starts at the cell's left edge. Indent 2 in a cell starting at 100 gives 116 to 132; a
// 20-pixel row puts the box 2 pixels below its top.
CRect ZuListCtrl::TreeBoxRect(const CRect& cell, const CTreeItem* pNode) {
    const int left = cell.left + kLevelWidth * pNode->m_nIndent - kLevelWidth;
    const int top = cell.top + (cell.Height() - kLevelWidth) / 2;
    return CRect(left, top, left + kLevelWidth, top + kLevelWidth);
}

// An icon of the node's own wins over the cell's image; -1 means that neither is set.
int ZuListCtrl::TreeImage(CTreeItem* pNode, const XLISTCTRLDATA* pCell) {
    const int image = GetTreeIconid(pNode);
    return image != -1 ? image : pCell->nImage;
}

// Works from left to right: lines and expand box, then the image, then edit field, check box or
// text. Each step moves rect.left on, and since rect is passed by reference, the caller's
// rectangle changes as well.
void ZuListCtrl::DrawTreeItem(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                              XLISTCTRLDATA* pXLCD) {
    XLISTCTRLDATA* cell = CellOf(pXLCD, nSubItem);
    CTreeItem* node = cell ? cell->pTreeItem : NULL;
    if (!node) return;
    const int columnWidth = GetColumnWidth(nSubItem);
    LOGBRUSH brush = {BS_SOLID, m_crTreeLine, 0};
    CPen treePen;
    treePen.CreatePen(m_nTreeLineStyle, m_nTreeLineWidth, &brush);
    CSelectGuard pen(pDC, &treePen);
    // The selection colours go into copies, as the drawing methods called below work them out
    // again from the originals.
    COLORREF text = crText, background = crBkgnd;
    GetDrawColors(nItem, nSubItem, text, background);
    pDC->FillSolidRect(&rect, background);
    // Some combinations of style and width make no valid pen; lines and boxes are then left out
    // and the rest is still drawn.
    if (treePen.GetSafeHandle()) {
        DrawTreeLines(pDC, node, nItem, rect, columnWidth);
        if (node->HasChildren()) DrawTreeBox(nItem, nSubItem, pDC, node, rect);
    }
    rect.left = rect.left + kLevelWidth * node->m_nIndent + 2;
    const int image = TreeImage(node, cell);
    if (image != -1) rect.left += DrawImage(nItem, nSubItem, pDC, crText, crBkgnd, rect, 0, image) + 2;
    if (cell->bEdit) {
        DrawEdit(nItem, nSubItem, rect);
    } else if (node->m_pParent && node->m_nChecked != -1) {
        // Root nodes never show the tree check box.
        cell->nCheckedState = node->m_nChecked;
        DrawCheckbox(nItem, nSubItem, pDC, crText, crBkgnd, rect, pXLCD, 0);
        // Lent to DrawCheckbox for this call alone. If the state stayed, DrawCell would take its
        // check box branch at the next paint and the tree part would vanish.
        cell->nCheckedState = -1;
    } else {
        DrawTextW(nItem, nSubItem, pDC, crText, crBkgnd, rect, pXLCD);
    }
}

// --- background and empty view ---

BOOL ZuListCtrl::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // Covers the whole client area, including the space below the last row; returning TRUE tells
    // Windows that no further erasing is needed.
    pDC->FillSolidRect(&client, m_crWindow);
    return TRUE;
}

void ZuListCtrl::OnPaint() {
    // Default() must run first: it paints the control and validates the update region, so the
    // empty view then needs a client DC, not a second BeginPaint.
    Default();
    if (RowCount() != 0) return;
    CClientDC dc(this);
    DrawEmptyView(&dc);
}

void ZuListCtrl::OnPrintClient(CDC* pDC, UINT) {
    Default();
    // Draws on the supplied device context, so a printed or captured list also shows the empty
    // view.
    if (RowCount() == 0) DrawEmptyView(pDC);
}

// Composes picture and text in a memory bitmap and copies it over in one step, which avoids
// flicker. Nothing is drawn if neither is set, or if no room is left below the header.
void ZuListCtrl::DrawEmptyView(CDC* pDC) {
    if (!m_hEmptyViewImage && m_strEmptyViewText.IsEmpty()) return;
    CRect area;
    GetWindowRect(&area);
    // The window rectangle in client coordinates; borders make its left and top negative.
    ScreenToClient(&area);
    CRect header(0, 0, 0, 0);
    if (m_HeaderCtrl.m_hWnd && m_HeaderCtrl.GetItemCount() > 0) m_HeaderCtrl.GetItemRect(0, &header);
    area.top += header.bottom + (ZuSkinMgr::m_bForOstrel ? 0 : 2);
    if (area.Width() <= 0 || area.Height() <= 0) return;
    CSaveDCGuard saved(pDC);
    CDC offscreen;
    CBitmap surface;
    if (!offscreen.CreateCompatibleDC(pDC) || !surface.CreateCompatibleBitmap(pDC, area.Width(), area.Height())) return;
    // Declared after the bitmap and its device context, so it is destroyed before both of them.
    CSelectGuard selected(&offscreen, &surface);
    offscreen.FillSolidRect(0, 0, area.Width(), area.Height(), m_crWindow);
    CRect picture(0, 0, area.Width(), area.Height());
    if (m_hEmptyViewImage) {
        BITMAP bm = {0};
        ::GetObjectW(m_hEmptyViewImage, sizeof(bm), &bm);
        // In an area 400 high, a bitmap of 100 gets the top 120 and the text starts at 120. If the
        // area is too low for that, the picture takes its full height and the text rectangle has
        // no height left.
        if (area.Height() > bm.bmHeight + kPictureExtra) picture.bottom = bm.bmHeight + kPictureExtra;
        GlobalHelper::DrawPicture(&offscreen, m_hEmptyViewImage, &picture, 0);
    }
    if (!m_strEmptyViewText.IsEmpty()) {
        CRect textRect(0, m_hEmptyViewImage ? picture.bottom : 0, area.Width(), area.Height());
        // Text alone gets a strip 40 pixels high at the top of the area.
        if (!m_hEmptyViewImage) textRect.bottom = textRect.top + 2 * kPictureExtra;
        CBkModeGuard transparent(&offscreen, TRANSPARENT);
        CTextColorGuard colour(&offscreen, m_crGrayText);
        CSelectGuard font(&offscreen, GetFontEx());
        offscreen.DrawText(m_strEmptyViewText, &textRect, DT_CENTER | DT_TOP | DT_WORDBREAK);
    }
    pDC->BitBlt(area.left, area.top, area.Width(), area.Height(), &offscreen, 0, 0, SRCCOPY);
}
