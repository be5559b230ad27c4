// Painting operations of GlobalHelper on device contexts: the nine-part stretch,
// tiling and centred drawing, composed off screen and copied once.
#include "GlobalHelper.h"
#include "OrvaleMessages.h"
#include "ZuMemDC.h"
#include <afxgdiscope_.h>
#include <memory>

namespace {

// Composition surface of the painters. A target that is itself a memory DC (a
// ZuMemDC, say) is composed in place, clipped to the rectangle, which gives the
// same pixels without a second buffer; any other target gets an off-screen bitmap
// of its kind that is copied to it once.
class Composer {
public:
    Composer(CDC* target, HBITMAP source, const CRect& rect) : m_target(target), m_rect(rect) {
        if (m_src.CreateCompatibleDC(target)) m_srcIn.reset(new CSelectGuard(&m_src, source));
        if (GetObjectType(target->GetSafeHdc()) == OBJ_MEMDC) {
            m_saved.reset(new CSaveDCGuard(target));
            target->IntersectClipRect(&rect);
            m_dest = target->GetSafeHdc();
            m_ox = rect.left;
            m_oy = rect.top;
        } else {
            m_off.reset(new ZuMemDC(target, rect.Width(), rect.Height()));
            m_dest = m_off->IsReady() ? m_off->GetSafeHdc() : NULL;
        }
        m_ready = m_dest && m_srcIn && m_srcIn->IsSelected();
    }
    bool Ready() const { return m_ready; }
    // Copies [sx, sx + w) x [sy, sy + h) of the source to (x, y) of the rectangle;
    // empty spans copy nothing.
    void Copy(int x, int y, int w, int h, int sx, int sy) {
        if (w > 0 && h > 0) ::BitBlt(m_dest, m_ox + x, m_oy + y, w, h, m_src.GetSafeHdc(), sx, sy, SRCCOPY);
    }
    // Repeats the span [x, x + w) x [y, y + h) count times to the right (or down),
    // doubling what is already there: the same pixels as one copy per repetition.
    void Repeat(int x, int y, int w, int h, int count, bool across) {
        if (w <= 0 || h <= 0) return;
        for (int done = 1; done < count;) {
            int n = std::min(done, count - done);
            if (across) ::BitBlt(m_dest, m_ox + x + done * w, m_oy + y, n * w, h, m_dest, m_ox + x, m_oy + y, SRCCOPY);
            else ::BitBlt(m_dest, m_ox + x, m_oy + y + done * h, w, n * h, m_dest, m_ox + x, m_oy + y, SRCCOPY);
            done += n;
        }
    }
    void Fill(int x, int y, int w, int h, COLORREF colour) {
        RECT r = {m_ox + x, m_oy + y, m_ox + x + w, m_oy + y + h};
        COLORREF old = ::SetBkColor(m_dest, colour);
        ::ExtTextOutW(m_dest, 0, 0, ETO_OPAQUE, &r, NULL, 0, NULL);
        ::SetBkColor(m_dest, old);
    }
    COLORREF SourcePixel(int x, int y) { return ::GetPixel(m_src.GetSafeHdc(), x, y); }
    void Present() {
        if (m_off) m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_off.get(), 0, 0, SRCCOPY);
    }

private:
    CDC* m_target;
    CRect m_rect;
    CDC m_src;
    std::unique_ptr<CSelectGuard> m_srcIn;   // the source in m_src
    std::unique_ptr<CSaveDCGuard> m_saved;   // composing in place: the target's clipping comes back
    std::unique_ptr<ZuMemDC> m_off;          // composing off screen
    HDC m_dest = NULL;
    int m_ox = 0, m_oy = 0;
    bool m_ready = false;
};

}  // namespace

void GlobalHelper::FillExtRect(CDC* pDC, CRect& rect, HBITMAP bitmap, int rowSplit, int columnSplit) {
    if (!pDC || !bitmap) return;
    CSize size = GetBitmapSize(bitmap);
    const int W = size.cx, H = size.cy, rw = rect.Width(), rh = rect.Height();
    if (W <= 0 || H <= 0 || rw <= 0 || rh <= 0) return;
    const int sy = rowSplit < 0 ? H + rowSplit : rowSplit;
    const int sx = columnSplit < 0 ? W + columnSplit : columnSplit;
    const int rightW = std::min(rw, W) - sx;
    const int bottomH = std::min(rh, H) - sy;
    Composer c(pDC, bitmap, rect);
    if (!c.Ready()) return;
    c.Copy(0, 0, sx, sy, 0, 0);
    c.Copy(rw - rightW, 0, rightW, sy, W - rightW, 0);
    c.Copy(0, rh - bottomH, sx, bottomH, 0, H - bottomH);
    c.Copy(rw - rightW, rh - bottomH, rightW, bottomH, W - rightW, H - bottomH);
    if (rw > W) {
        // The split column, top and bottom parts, repeated over the extra width.
        c.Copy(sx, 0, 1, sy, sx, 0);
        c.Copy(sx, rh - bottomH, 1, bottomH, sx, H - bottomH);
        c.Repeat(sx, 0, 1, sy, rw - W, true);
        c.Repeat(sx, rh - bottomH, 1, bottomH, rw - W, true);
    }
    if (rh > H) {
        c.Copy(0, sy, sx, 1, 0, sy);
        c.Copy(rw - rightW, sy, rightW, 1, W - rightW, sy);
        c.Repeat(0, sy, sx, 1, rh - H, false);
        c.Repeat(rw - rightW, sy, rightW, 1, rh - H, false);
    }
    if (rw > W && rh > H) {
        // The centre is one colour: the bitmap's pixel at the split point.
        c.Fill(sx, sy, rw - W, rh - H, c.SourcePixel(sx, sy));
    }
    c.Present();
}

void GlobalHelper::FillRect(CDC* pDC, CRect& rect, HBITMAP bitmap, int) {
    if (!pDC || !bitmap) return;
    CSize size = GetBitmapSize(bitmap);
    const int W = size.cx, H = size.cy, rw = rect.Width(), rh = rect.Height();
    if (W <= 0 || H <= 0 || rw <= 0 || rh <= 0) return;
    Composer c(pDC, bitmap, rect);
    if (!c.Ready()) return;
    // Tiles at (i * W, j * H) for i = 0 .. rw / W and j = 0 .. rh / H, the last ones cut
    // by the edge: one tile, then doubled across and down.
    const int across = rw / W + 1, down = rh / H + 1;
    c.Copy(0, 0, W, H, 0, 0);
    c.Repeat(0, 0, W, H, across, true);
    c.Repeat(0, 0, across * W, H, down, false);
    c.Present();
}

void GlobalHelper::DrawPicture(CDC* pDC, HBITMAP bitmap, RECT* rect, int mode) {
    if (!pDC || !bitmap || !rect) return;
    CSize size = GetBitmapSize(bitmap);
    if (mode != 0) {
        RECT text = {0, 0, size.cx, size.cy};
        pDC->DrawText(L"Not support", -1, &text, DT_SINGLELINE);
        return;
    }
    const int rw = rect->right - rect->left, rh = rect->bottom - rect->top;
    CDC src;
    if (!src.CreateCompatibleDC(pDC)) return;
    CSelectGuard bitmapIn(&src, bitmap);
    if (!bitmapIn.IsSelected()) return;
    pDC->BitBlt(rect->left + (rw - size.cx) / 2, rect->top + (rh - size.cy) / 2, size.cx, size.cy, &src, 0, 0, SRCCOPY);
}

int GlobalHelper::LoadBitmapFile(const wchar_t* path, CBitmap& bitmap) {
    if (!path || !*path) return 0;
    bitmap.DeleteObject();
    CString file(path);
    HBITMAP loaded = file.Right(3).CompareNoCase(L"bmp") == 0 ? LoadBitmapPic(path) : LoadPictureEx(path);
    if (!loaded) return 0;
    return bitmap.Attach(loaded) ? 1 : 0;
}

CFont* GlobalHelper::GetControlFont(HWND control) {
    if (!control) return NULL;
    HWND parent = ::GetParent(control);
    if (parent && ::IsWindow(parent)) {
        LRESULT answer = ::SendMessageW(parent, WM_GETFONTEX, 0, 0);
        if (answer) return (CFont*)answer;
    }
    HFONT own = (HFONT)::SendMessageW(control, WM_GETFONT, 0, 0);
    return own ? CFont::FromHandle(own) : NULL;
}
