// Reflection: a layer parent offers its children's notifications, owner-draw and
// colour messages to the child's own object first; the _EX forms let the parent
// handle them too, and children without an object leave them to the parent.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Child and parent handlers write to the same list, so it shows both who was asked first and who
// was never asked.
std::vector<std::string> g_calls;

const UINT kChildId = 21;

class NotifyChild : public CWnd {
public:
    // TRUE reports the message as handled and keeps it from the parent; FALSE lets it go on to the
    // parent's map.
    BOOL passOn = FALSE;  // what the _EX handler answers
    // The 5 stored here reaches the sender only when passOn is TRUE. Otherwise the parent's
    // OnChildClick writes 9 over it.
    afx_msg BOOL OnClickEx(NMHDR*, LRESULT* pResult) {
        g_calls.push_back("child.click");
        *pResult = 5;
        return passOn;
    }
    // A plain reflect handler returns nothing, so it has no way to decline and the 6 stands.
    afx_msg void OnDblClk(NMHDR*, LRESULT* pResult) {
        g_calls.push_back("child.dblclk");
        *pResult = 6;
    }
    afx_msg BOOL OnClickedEx() {
        g_calls.push_back("child.clicked");
        return passOn;
    }
    afx_msg void OnSetFocusReflect() { g_calls.push_back("child.setfocus"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifyChild, CWnd)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClickEx)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
    ON_CONTROL_REFLECT(BN_SETFOCUS, OnSetFocusReflect)
END_MESSAGE_MAP()

class NotifyParent : public CWnd {
public:
    afx_msg void OnChildClick(NMHDR* pNMHDR, LRESULT* pResult) {
        g_calls.push_back("parent.click");
        EXPECT_EQ(pNMHDR->idFrom, kChildId);
        *pResult = 9;
    }
    // Mapped for the same id and code as the child's OnDblClk, so an entry from here would show
    // that the plain reflection had let the message through.
    afx_msg void OnChildDblClk(NMHDR*, LRESULT*) { g_calls.push_back("parent.dblclk"); }
    afx_msg void OnChildRange(UINT nID, NMHDR*, LRESULT*) { g_calls.push_back("parent.range" + std::to_string(nID)); }
    afx_msg void OnClicked() { g_calls.push_back("parent.clicked"); }
    afx_msg void OnFocus() { g_calls.push_back("parent.setfocus"); }
    afx_msg void OnControlRange(UINT nID) { g_calls.push_back("parent.control" + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};

// The ranges include both ends, 30 and 39. kChildId is 21, outside them, so the child's messages
// can match only the single-id entries.
BEGIN_MESSAGE_MAP(NotifyParent, CWnd)
    ON_NOTIFY(NM_CLICK, kChildId, OnChildClick)
    ON_NOTIFY(NM_DBLCLK, kChildId, OnChildDblClk)
    ON_NOTIFY_RANGE(NM_RCLICK, 30, 39, OnChildRange)
    ON_BN_CLICKED(kChildId, OnClicked)
    ON_CONTROL(BN_SETFOCUS, kChildId, OnFocus)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, 30, 39, OnControlRange)
END_MESSAGE_MAP()

struct WndReflect : public ::testing::Test {
    // Declared before the child, so the child object is destroyed first, while its parent still
    // exists.
    NotifyParent parent;
    NotifyChild child;
    void SetUp() override {
        g_calls.clear();
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
        // CWnd::Create adds WS_CHILD itself, so only WS_VISIBLE is given.
        ASSERT_TRUE(child.Create(NULL, L"child", WS_VISIBLE, CRect(0, 0, 20, 20), &parent, kChildId));
    }
    // Plays the part of a control. The header may live on the stack because SendMessage returns
    // only after the handlers are done. Reflection finds the child's object through hWndFrom,
    // while the parent's map matches on id and code.
    LRESULT Notify(HWND hWndFrom, UINT_PTR id, UINT code) {
        NMHDR hdr = {hWndFrom, id, code};
        return parent.SendMessage(WM_NOTIFY, id, (LPARAM)&hdr);
    }
    // WM_COMMAND carries the id in the low word of wParam, the code in the high word and the
    // control's window in lParam. That window is what reflection looks up.
    LRESULT Command(HWND hWndFrom, UINT id, UINT code) {
        return parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)hWndFrom);
    }
};

TEST_F(WndReflect, NotifyReflectExFallsThroughToTheParentWhenDeclined) {
    child.passOn = FALSE;
    EXPECT_EQ(Notify(child.m_hWnd, kChildId, NM_CLICK), 9);
    EXPECT_EQ(g_calls, std::vector<std::string>({"child.click", "parent.click"}));

    g_calls.clear();
    child.passOn = TRUE;  // handled: the parent never hears of it
    EXPECT_EQ(Notify(child.m_hWnd, kChildId, NM_CLICK), 5);
    EXPECT_EQ(g_calls, std::vector<std::string>({"child.click"}));
}

TEST_F(WndReflect, PlainNotifyReflectEatsTheNotification) {
    // The parent has an entry for this code too, but it is not reached: the result stays 6 and the
    // log holds the child alone.
    EXPECT_EQ(Notify(child.m_hWnd, kChildId, NM_DBLCLK), 6);
    EXPECT_EQ(g_calls, std::vector<std::string>({"child.dblclk"}));
}

TEST_F(WndReflect, ChildWithoutObjectLeavesNotificationsToTheParent) {
    // Created through the API, so no CWnd is attached and there is nothing to reflect to. Its id
    // 34 lies inside the parent's 30 to 39 ranges.
    HWND plain =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, (HMENU)(UINT_PTR)34, NULL, NULL);
    Notify(plain, 34, NM_RCLICK);
    EXPECT_EQ(g_calls, std::vector<std::string>({"parent.range34"}));
    g_calls.clear();
    // The id sent is 35 though the window's own is 34. The parent's map goes by the id in the
    // message, hence "parent.control35".
    Command(plain, 35, BN_DOUBLECLICKED);
    EXPECT_EQ(g_calls, std::vector<std::string>({"parent.control35"}));
}

TEST_F(WndReflect, CommandReflectionExAndPlain) {
    child.passOn = FALSE;
    Command(child.m_hWnd, kChildId, BN_CLICKED);
    EXPECT_EQ(g_calls, std::vector<std::string>({"child.clicked", "parent.clicked"}));
    g_calls.clear();
    child.passOn = TRUE;
    Command(child.m_hWnd, kChildId, BN_CLICKED);
    EXPECT_EQ(g_calls, std::vector<std::string>({"child.clicked"}));
    g_calls.clear();
    // The parent maps BN_SETFOCUS as well, yet the plain reflect entry ends the routing at the
    // child, whatever passOn holds.
    Command(child.m_hWnd, kChildId, BN_SETFOCUS);
    EXPECT_EQ(g_calls, std::vector<std::string>({"child.setfocus"}));
}

// --- owner draw ---

class OwnerDrawButton : public CButton {
public:
    int drawn = 0;
    UINT lastCtlId = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        ++drawn;
        lastCtlId = lpDIS->CtlID;
        // This wrapper is temporary and does not own the DC, so it must not be kept after the
        // call.
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        pDC->FillSolidRect(&lpDIS->rcItem, RGB(200, 0, 0));
    }
};

class DrawParent : public CWnd {
public:
    int parentDrawn = 0;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
        ++parentDrawn;
        // Without this call the parent's own map entry would end the message here and the button
        // would never be asked to draw.
        CWnd::OnDrawItem(nIDCtl, lpDIS);  // the base reflects to the control
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawParent, CWnd)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST(WndReflectDraw, OwnerDrawButtonPaintsThroughReflectedDrawItem) {
    DrawParent parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"draw", WS_POPUP, 0, 0, 120, 80, NULL, NULL));
    OwnerDrawButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 45, 25), &parent, 12));
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    // No message loop runs in this test, so the painting has to be forced before the counters are
    // read.
    parent.UpdateWindow();
    EXPECT_GE(button.drawn, 1);  // the system's own WM_DRAWITEM reached the control
    EXPECT_GE(parent.parentDrawn, 1);
    EXPECT_EQ(button.lastCtlId, 12u);

    // And into a memory DC, where the result can be read.
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(NULL));
    CBitmap bmp;
    CClientDC screen(NULL);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 40, 20));
    CBitmap* old = mem.SelectObject(&bmp);
    // Blue everywhere first, so that pixels the button leaves alone can be told from those it
    // fills.
    mem.FillSolidRect(0, 0, 40, 20, RGB(0, 0, 255));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 12;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = mem.m_hDC;
    // Covers only the left half of the 40 pixel wide bitmap: x = 10 falls inside and turns red, x
    // = 30 falls outside and stays blue.
    dis.rcItem = CRect(0, 0, 20, 20);
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 12, (LPARAM)&dis), TRUE);
    EXPECT_EQ(mem.GetPixel(10, 10), RGB(200, 0, 0));
    EXPECT_EQ(mem.GetPixel(30, 10), RGB(0, 0, 255));
    // The bitmap is destroyed before the DC, being declared later, and GDI will not delete a
    // bitmap that is still selected.
    mem.SelectObject(old);
}

// A control that takes its owner-draw and scroll messages through its own map.
class MappedChild : public CWnd {
public:
    // 99 is not a scroll code, whereas 0 would be SB_LINELEFT, so a handler that never ran cannot
    // pass for one that did.
    UINT drawnId = 0, measuredId = 0, scrollCode = 99, scrollPos = 0;
    // CWnd has no virtual of this name, so the map entry is the only way in, unlike the CButton
    // override above.
    afx_msg void DrawItem(LPDRAWITEMSTRUCT lpDIS) { drawnId = lpDIS->CtlID; }
    afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
        measuredId = lpMIS->CtlID;
        // Written into the sender's own structure, which is how the 33 gets back to the test.
        lpMIS->itemHeight = 33;
    }
    afx_msg void HScroll(UINT nSBCode, UINT nPos) {
        scrollCode = nSBCode;
        scrollPos = nPos;
    }
    DECLARE_MESSAGE_MAP()
};

// These macros take no arguments and expect handlers named exactly DrawItem, MeasureItem and
// HScroll.
BEGIN_MESSAGE_MAP(MappedChild, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

TEST(WndReflectDraw, MapEntriesReceiveReflectedDrawMeasureAndScroll) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    MappedChild child;
    ASSERT_TRUE(child.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 44));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = 44;
    dis.hwndItem = child.m_hWnd;
    EXPECT_TRUE(parent.SendMessage(WM_DRAWITEM, 44, (LPARAM)&dis));
    EXPECT_EQ(child.drawnId, 44u);
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = 44;  // found by id: the message names no window
    EXPECT_TRUE(parent.SendMessage(WM_MEASUREITEM, 44, (LPARAM)&mis));
    EXPECT_EQ(child.measuredId, 44u);
    EXPECT_EQ(mis.itemHeight, 33u);
    // The low word holds the code and the high word the position, here 17. The window in lParam
    // names the control to reflect to; a window's own scroll bar would send NULL.
    parent.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 17), (LPARAM)child.m_hWnd);
    EXPECT_EQ(child.scrollCode, (UINT)SB_THUMBTRACK);
    EXPECT_EQ(child.scrollPos, 17u);
}

// --- colours ---

class ColourStatic : public CStatic {
public:
    // A member, because the handler returns only the handle and the brush must outlive the call.
    CBrush brush;
    BOOL giveBrush = TRUE;
    // 99 is no CTLCOLOR_ value, so it shows when the handler has not run.
    UINT lastType = 99;
    ColourStatic() : brush(RGB(1, 2, 3)) {}
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
        lastType = nCtlColor;
        pDC->SetTextColor(RGB(10, 20, 30));
        // NULL means the control has no brush to offer, and the parent then falls back to its
        // default. The text colour has been set by then either way.
        return giveBrush ? (HBRUSH)brush : NULL;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class ColourParent : public CWnd {
public:
    CBrush own;
    int asked = 0;
    ColourParent() : own(RGB(4, 5, 6)) {}
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        ++asked;
        // The base call must come before the choice below, so the control is asked even when its
        // answer is then replaced.
        HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);  // offers it to the control first
        // Only the control with id 31 gets the parent's brush; for others the base's answer is
        // passed on.
        return pWnd->GetDlgCtrlID() == 31 ? (HBRUSH)own : hbr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(WndReflectColour, ControlBrushWinsAndNullLeavesTheParentsDefault) {
    CWnd parent;  // no colour handler of its own: the layer's default reflects
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"colours", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    ColourStatic label;
    ASSERT_TRUE(label.Create(L"label", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 30));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(NULL));

    // The memory DC stands in for the control's, so the text colour set by the handler can be read
    // back afterwards.
    LRESULT hbr = parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)mem.m_hDC, (LPARAM)label.m_hWnd);
    EXPECT_EQ((HBRUSH)hbr, (HBRUSH)label.brush);
    EXPECT_EQ(label.lastType, (UINT)CTLCOLOR_STATIC);
    EXPECT_EQ(mem.GetTextColor(), RGB(10, 20, 30));
    // Sent for the same static control, to show that the type comes from the message and not from
    // the window. MFC subtracts WM_CTLCOLORMSGBOX: 0x133 - 0x132 gives 1, CTLCOLOR_EDIT.
    parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)mem.m_hDC, (LPARAM)label.m_hWnd);
    EXPECT_EQ(label.lastType, (UINT)CTLCOLOR_EDIT);

    label.giveBrush = FALSE;
    LRESULT fallback = parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)mem.m_hDC, (LPARAM)label.m_hWnd);
    EXPECT_NE((HBRUSH)fallback, (HBRUSH)label.brush);
    // The expected brush is asked of the system rather than fixed, since it depends on the user's
    // colours.
    EXPECT_EQ((HBRUSH)fallback, (HBRUSH)DefWindowProcW(parent.m_hWnd, WM_CTLCOLORSTATIC, (WPARAM)mem.m_hDC,
                                                     (LPARAM)label.m_hWnd));
}

TEST(WndReflectColour, ParentHandlerSeesEveryControlAndReflectsThroughItsBase) {
    ColourParent parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"colours", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    ColourStatic label;
    ASSERT_TRUE(label.Create(L"label", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 30));
    // No CWnd is attached, so the base finds no control object to ask, and id 31 selects the
    // parent's own brush.
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, (HMENU)31, NULL, NULL);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(NULL));
    EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)mem.m_hDC, (LPARAM)label.m_hWnd),
              (HBRUSH)label.brush);
    EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)mem.m_hDC, (LPARAM)plain), (HBRUSH)parent.own);
    // One call for the label and one for the plain window: the parent's handler runs whether or
    // not the control has an object.
    EXPECT_EQ(parent.asked, 2);
}

}  // namespace
