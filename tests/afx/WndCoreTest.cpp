// CWnd: the creation hook, the handle maps, subclassing, Default() and message-map
// dispatch, including handlers that destroy and delete their own window.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <dbt.h>
#include <string>
#include <vector>

namespace {

// A window class of our own whose procedure records what reaches it, to see what
// the layer passes on to the procedure it replaced.
std::vector<UINT> g_rawMessages;
// Unlike the message list, this is not cleared by CreateRawWindow, so it means something only
// after a message in the recorded range.
WPARAM g_rawLastWParam = 0;

// Records the hundred messages from WM_USER and answers 1000 plus the offset, so WM_USER + 5 gives
// 1005. No handler in these tests returns such a number by itself, so a result in the thousands
// shows that the message came through to this procedure.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_USER && msg < WM_USER + 100) {
        g_rawMessages.push_back(msg);
        g_rawLastWParam = wParam;
        return 1000 + (msg - WM_USER);
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

// Makes a window that the layer did not create and has no object for. Each call empties the
// message list, so a test starts with its own record. The caller destroys the window or hands it
// to an object that does.
HWND CreateRawWindow(HWND hParent = NULL) {
    static const wchar_t kRawClass[] = L"OrvaleWndCoreRaw";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = kRawClass;
    // From the second call on this fails because the class already exists. The result is ignored
    // and the first registration serves.
    RegisterClassW(&wc);
    g_rawMessages.clear();
    return CreateWindowExW(0, kRawClass, L"raw", hParent ? WS_CHILD : WS_POPUP, 0, 0, 50, 50, hParent, NULL,
                           GetModuleHandleW(NULL), NULL);
}

// Records where in its creation the object could first be found.
class CreationProbe : public CWnd {
public:
    bool preSubclassed = false;
    bool preSubclassedBeforeNcCreate = false;
    bool attachedAtNcCreate = false;
    bool attachedAtCreate = false;
    // Any value but zero is returned from OnCreate as it stands; -1 makes Windows abandon the
    // creation.
    int createResult = 0;

    void PreSubclassWindow() override { preSubclassed = true; }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs) {
        // Copied at this moment, because preSubclassed by itself would also be true if the hook
        // had run later.
        preSubclassedBeforeNcCreate = preSubclassed;
        // The permanent map is asked, not FromHandle, so a temporary wrapper for the same handle
        // cannot pass for this object.
        attachedAtNcCreate = CWnd::FromHandlePermanent(m_hWnd) == this;
        return CWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        attachedAtCreate = CWnd::FromHandlePermanent(m_hWnd) == this;
        if (createResult) return createResult;
        return CWnd::OnCreate(cs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CreationProbe, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Creates a child during its own WM_CREATE.
class OuterWnd : public CWnd {
public:
    // As a member it is destroyed before the CWnd base, so the child window goes before the outer
    // one.
    CreationProbe child;
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (CWnd::OnCreate(cs) == -1) return -1;
        // Runs while the outer CreateEx has not yet returned, so two creations are nested. A child
        // that fails makes the outer creation fail as well.
        return child.Create(NULL, L"child", WS_VISIBLE, CRect(0, 0, 10, 10), this, 7) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OuterWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Two levels of maps: the derived entries win, the base entries still answer.
class BaseWnd : public CWnd {
public:
    // Shared by both classes: handlers add their names in the order they run, so one list shows
    // who was called and in which sequence.
    std::vector<std::string> calls;
    CPoint lastPoint;
    afx_msg void OnLButtonDown(UINT, CPoint point) {
        calls.push_back("base.lbuttondown");
        lastPoint = point;
    }
    afx_msg LRESULT OnUser1(WPARAM wParam, LPARAM) {
        calls.push_back("base.user1");
        // Doubling the argument shows that both wParam and the result pass through: 21 sent gives
        // 42 back.
        return (LRESULT)wParam * 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_USER + 1, OnUser1)
END_MESSAGE_MAP()

UINT g_registeredMessage = RegisterWindowMessageW(L"OrvaleWndCoreTest.Registered");

class DerivedWnd : public BaseWnd {
public:
    UINT lastTimer = 0;
    UINT lastCommand = 0;
    BOOL exResult = FALSE;
    BOOL disableCommand = FALSE;
    // Calls the base handler directly, since a matching entry in the derived map keeps the base
    // entry from being used.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
        calls.push_back("derived.lbuttondown");
        BaseWnd::OnLButtonDown(nFlags, point);
    }
    afx_msg LRESULT OnUser2(WPARAM, LPARAM) {
        calls.push_back("derived.user2");
        return 22;
    }
    // Adding one proves that lParam arrived and the result returned: 40 gives 41.
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM lParam) { return lParam + 1; }
    // The older header generation's signatures, taken by the same macros.
    afx_msg void OnTimer(UINT nIDEvent) { lastTimer = nIDEvent; }
    afx_msg UINT OnNcHitTest(CPoint) { return HTCAPTION; }
    afx_msg void OnCommandRange(UINT nID) { lastCommand = nID; }
    // The return value decides whether the command counts as handled; FALSE lets the routing go
    // on. The id is stored either way, so a test can tell a handler that declined from one that
    // never ran.
    afx_msg BOOL OnCommandEx(UINT nID) {
        lastCommand = nID;
        return exResult;
    }
    // Consulted before the command with the same id is delivered, so disableCommand decides
    // whether OnDisabled gets to run.
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(!disableCommand); }
    afx_msg void OnDisabled() { lastCommand = 300; }
    DECLARE_MESSAGE_MAP()
};

// Both ends of the command range belong to it, as the cases 100 and 199 check below.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_USER + 2, OnUser2)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_COMMAND_RANGE(100, 199, OnCommandRange)
    ON_COMMAND_EX(250, OnCommandEx)
    ON_COMMAND(300, OnDisabled)
    ON_UPDATE_COMMAND_UI(300, OnUpdateDisabled)
END_MESSAGE_MAP()

TEST(WndCreate, ObjectIsAttachedBeforeNcCreateReachesIt) {
    CreationProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"probe", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // Proves the order: the handle is attached and PreSubclassWindow called before the first
    // creation message is dispatched to the object.
    EXPECT_TRUE(wnd.preSubclassedBeforeNcCreate);
    EXPECT_TRUE(wnd.attachedAtNcCreate);
    EXPECT_TRUE(wnd.attachedAtCreate);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // The layer's own procedure now sits in the window, which is what makes the message map see
    // later messages.
    EXPECT_EQ((WNDPROC)GetWindowLongPtrW(wnd.m_hWnd, GWLP_WNDPROC), AfxGetAfxWndProc());
    // Kept aside because DestroyWindow resets m_hWnd, and the old value is needed to ask the map
    // about it.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WndCreate, FailureInOnCreateLeavesNothingAttachedAndNothingWaiting) {
    CreationProbe failed;
    // Makes OnCreate refuse, so Windows destroys the half-made window before CreateEx returns.
    failed.createResult = -1;
    EXPECT_FALSE(failed.CreateEx(0, NULL, L"probe", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    EXPECT_EQ(failed.m_hWnd, (HWND)NULL);
    // A foreign window created next is not taken by anybody.
    HWND raw = CreateRawWindow();
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    DestroyWindow(raw);
    // A second object must still be able to attach, so the failed attempt may leave neither its
    // object waiting nor the mechanism blocked.
    CreationProbe other;
    ASSERT_TRUE(other.CreateEx(0, NULL, L"probe", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    EXPECT_TRUE(other.attachedAtNcCreate);
}

TEST(WndCreate, ChildCreatedInsideOnCreateGetsItsOwnObject) {
    OuterWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, NULL, L"outer", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // The inner creation ran before the outer one finished. If the waiting object were mixed up
    // between them, one window would end up with the other's object.
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hWnd), &outer);
    ASSERT_NE(outer.child.m_hWnd, (HWND)NULL);
    EXPECT_TRUE(outer.child.attachedAtNcCreate);
    EXPECT_EQ(outer.child.GetParent(), &outer);
    // Both lookups must return the child object itself, not a wrapper. TRUE limits the second one
    // to permanent objects.
    EXPECT_EQ(outer.GetDlgItem(7), &outer.child);
    EXPECT_EQ(outer.GetDescendantWindow(7, TRUE), &outer.child);
}

TEST(WndMaps, ForeignWindowGetsTemporaryWrapperUntilAttached) {
    HWND raw = CreateRawWindow();
    ASSERT_NE(raw, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    // With no permanent object for the handle, a temporary wrapper is made. It is not entered in
    // the permanent map, which is why the lookup above gave null.
    CWnd* temp = CWnd::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temp);  // one wrapper per handle
    EXPECT_EQ(CWnd::FromHandle(NULL), nullptr);

    CWnd owner;
    ASSERT_TRUE(owner.Attach(raw));
    // FromHandle now prefers the permanent object, although a temporary wrapper for the handle was
    // made earlier.
    EXPECT_EQ(CWnd::FromHandle(raw), &owner);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), &owner);
    CWnd second;
    EXPECT_FALSE(second.Attach(raw));  // one owner only
    // Detach gives the handle back without destroying the window, so the test has to destroy it
    // itself at the end.
    EXPECT_EQ(owner.Detach(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_NE(CWnd::FromHandle(raw), &owner);
    DestroyWindow(raw);
}

TEST(WndMaps, DeletingTheTemporaryMapReplacesTheWrappers) {
    HWND raw = CreateRawWindow();
    CWnd* temp = CWnd::FromHandle(raw);
    temp->m_nFlags = 0x5A5A0000;  // a mark the wrapper carries while it lives
    // Recognises the wrapper by its contents and not by its address, since a new wrapper could be
    // allocated where the old one was.
    EXPECT_EQ(CWnd::FromHandle(raw)->m_nFlags, 0x5A5A0000u);
    CWnd::DeleteTempMap();
    // Zero flags mean a fresh wrapper. After DeleteTempMap the old pointer must not be used, so
    // the test asks again by handle.
    EXPECT_EQ(CWnd::FromHandle(raw)->m_nFlags, 0u);
    EXPECT_TRUE(IsWindow(raw));  // deleting a wrapper leaves its window alone
    DestroyWindow(raw);
}

TEST(WndMaps, DestroyingThroughATemporaryWrapperForgetsIt) {
    HWND raw = CreateRawWindow();
    CWnd* temp = CWnd::FromHandle(raw);
    temp->m_nFlags = 0x5A5A0000;
    // Destroying through the wrapper must also clear its handle and drop it from the temporary
    // map.
    EXPECT_TRUE(temp->DestroyWindow());
    EXPECT_EQ(temp->m_hWnd, (HWND)NULL);
    EXPECT_FALSE(IsWindow(raw));
    // A later window with the same handle value must not meet the emptied wrapper.
    CWnd* again = CWnd::FromHandle(raw);
    // FromHandle does not check that the window still exists, so the dead handle can be used here
    // to play the part of a reused one.
    EXPECT_EQ(again->m_hWnd, raw);
    EXPECT_EQ(again->m_nFlags, 0u);
}

TEST(WndSubclass, SubclassRoutesThroughTheMapAndUnsubclassRestores) {
    HWND raw = CreateRawWindow();
    // Read before subclassing, to compare with what UnsubclassWindow puts back.
    WNDPROC original = (WNDPROC)GetWindowLongPtrW(raw, GWLP_WNDPROC);
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(raw));
    EXPECT_EQ((WNDPROC)GetWindowLongPtrW(raw, GWLP_WNDPROC), AfxGetAfxWndProc());
    // The handler's 22 comes back; the raw procedure would have answered 1002, as it does at the
    // end of this test.
    EXPECT_EQ(SendMessageW(raw, WM_USER + 2, 0, 0), 22);
    // Unmapped messages go on to the procedure that was there before.
    EXPECT_EQ(SendMessageW(raw, WM_USER + 5, 9, 0), 1005);
    // WM_USER + 2 is missing from the list: a handled message does not go on to the old procedure
    // by itself.
    EXPECT_EQ(g_rawMessages, std::vector<UINT>({WM_USER + 5}));

    EXPECT_EQ(wnd.UnsubclassWindow(), raw);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrW(raw, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(SendMessageW(raw, WM_USER + 2, 0, 0), 1002);  // the map is out of the way
    DestroyWindow(raw);
}

TEST(WndSubclass, SubclassDlgItemFindsTheChildAndFailsCleanlyWithout) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"parent", WS_POPUP, 0, 0, 60, 60, NULL, NULL));
    // For a child window the menu parameter carries the control id, here 5.
    HWND child =
        CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | BS_CHECKBOX, 0, 0, 10, 10, parent.m_hWnd, (HMENU)5, NULL, NULL);
    CButton button;
    // No control has id 6. The failed call must leave the object empty, because the same object is
    // used for the successful one next.
    EXPECT_FALSE(button.SubclassDlgItem(6, &parent));
    EXPECT_EQ(button.m_hWnd, (HWND)NULL);
    ASSERT_TRUE(button.SubclassDlgItem(5, &parent));
    EXPECT_EQ(button.m_hWnd, child);
    // Sent as a message, it passes through the layer, finds no entry in the map and reaches the
    // button's procedure, which keeps the state.
    button.SetCheck(BST_CHECKED);  // the control's own procedure still works beneath
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
}

// Default() hands the message being dispatched to the previous procedure, even when
// the handler asks with other arguments.
class DefaultCaller : public CWnd {
public:
    // Stored apart from the handler's return value, so the test can check both: 1003 from the old
    // procedure and 77 from the handler.
    LRESULT defaultResult = 0;
    afx_msg LRESULT OnUser3(WPARAM, LPARAM) {
        defaultResult = Default();
        return 77;
    }
    afx_msg LRESULT OnUser4(WPARAM, LPARAM) {
        // A nested message in between must not change what Default() means afterwards.
        SendMessage(WM_USER + 6, 1, 0);
        // Must refer to WM_USER + 4 again, so the record of the current message has to be restored
        // after the nested dispatch.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DefaultCaller, CWnd)
    ON_MESSAGE(WM_USER + 3, OnUser3)
    ON_MESSAGE(WM_USER + 4, OnUser4)
END_MESSAGE_MAP()

TEST(WndDefault, DefaultPassesTheCurrentMessageToThePreviousProcedure) {
    HWND raw = CreateRawWindow();
    DefaultCaller wnd;
    ASSERT_TRUE(wnd.SubclassWindow(raw));
    EXPECT_EQ(SendMessageW(raw, WM_USER + 3, 33, 0), 77);
    EXPECT_EQ(wnd.defaultResult, 1003);
    // Default() takes no arguments, so 33 can have come just from the message being dispatched.
    EXPECT_EQ(g_rawLastWParam, 33u);
    // Drops the entry left by WM_USER + 3, so that the list below shows the second exchange alone.
    g_rawMessages.clear();
    EXPECT_EQ(SendMessageW(raw, WM_USER + 4, 44, 0), 1004);
    // The nested message reaches the old procedure first, while the outer one gets there when its
    // handler calls Default().
    EXPECT_EQ(g_rawMessages, std::vector<UINT>({WM_USER + 6, WM_USER + 4}));
    // 44 belongs to the outer message. The nested one carried 1, which would show here if its
    // record had stayed in force.
    EXPECT_EQ(g_rawLastWParam, 44u);
}

TEST(WndDispatch, DerivedEntriesWinAndBaseEntriesStillAnswer) {
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"maps", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // The negative coordinate tests sign extension: the low word is 0xFFFB, which must arrive as
    // -5 and not as 65531.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7));
    EXPECT_EQ(wnd.calls, std::vector<std::string>({"derived.lbuttondown", "base.lbuttondown"}));
    EXPECT_EQ(wnd.lastPoint, CPoint(-5, 7));
    // The derived map has no entry for this message, so the search goes on to the base map.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 21, 0), 42);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 2, 0, 0), 22);
    EXPECT_EQ(wnd.SendMessage(g_registeredMessage, 0, 40), 41);
    wnd.SendMessage(WM_TIMER, 17, 0);
    EXPECT_EQ(wnd.lastTimer, 17u);
    EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTCAPTION);
}

TEST(WndDispatch, CommandRangesExAndDisabledMenuCommands) {
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"commands", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    struct Case {
        UINT id;
        UINT expected;
    } cases[] = {{100, 100}, {150, 150}, {199, 199}, {200, 0}, {99, 0}};
    for (const Case& c : cases) {
        // Zero stands for no handler called, which is what the ids just outside the range, 99 and
        // 200, must leave behind.
        wnd.lastCommand = 0;
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(wnd.lastCommand, c.expected) << "id " << c.id;
    }
    // Called directly rather than through a message, because the return value is what tells
    // handled from declined.
    EXPECT_FALSE(wnd.OnCmdMsg(250, CN_COMMAND, NULL, NULL));  // the _EX handler declined
    EXPECT_EQ(wnd.lastCommand, 250u);
    wnd.exResult = TRUE;
    EXPECT_TRUE(wnd.OnCmdMsg(250, CN_COMMAND, NULL, NULL));

    // A menu command whose update handler disables it is dropped.
    wnd.lastCommand = 0;
    // With lParam zero the message counts as a menu command. The update handler is asked first and
    // the command dropped, so lastCommand stays 0.
    wnd.disableCommand = TRUE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0), 0);
    EXPECT_EQ(wnd.lastCommand, 0u);
    wnd.disableCommand = FALSE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0), 0);
    EXPECT_EQ(wnd.lastCommand, 300u);
}

// The handlers whose signature changed between header generations: each macro
// takes either form.
class NewerSignatures : public CWnd {
public:
    // OlderSignatures has counters of the same names, so one set of messages can be checked the
    // same way against both forms.
    int left = 0, hovered = 0, printed = 0;
    UINT_PTR timer = 0;
    afx_msg void OnMouseLeave() { ++left; }
    afx_msg void OnMouseHover(UINT, CPoint point) { hovered = point.x; }
    // Becomes 1 only if the handle in wParam was turned into a CDC object and the flags arrived
    // unchanged.
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags) { printed = pDC && nFlags == PRF_CLIENT; }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { timer = nIDEvent; }
    // Differs from the HTCAPTION that DerivedWnd returns through the same macro with its older
    // UINT form.
    afx_msg LRESULT OnNcHitTest(CPoint) { return HTBOTTOM; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NewerSignatures, CWnd)
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEHOVER()
    ON_WM_PRINTCLIENT()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

class OlderSignatures : public CWnd {
public:
    int left = 0, hovered = 0, printed = 0;
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM) {
        ++left;
        return 0;
    }
    afx_msg LRESULT OnMouseHover(WPARAM, LPARAM lParam) {
        // The older form gets the raw lParam and unpacks it itself; the cast to short keeps
        // negative positions negative.
        hovered = (short)LOWORD(lParam);
        return 0;
    }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam) {
        printed = wParam && lParam == PRF_CLIENT;
        // An arbitrary result, to show that the older form's return value reaches the sender.
        return 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OlderSignatures, CWnd)
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEHOVER()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

TEST(WndDispatch, EitherHandlerSignatureIsTaken) {
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(NULL));
    NewerSignatures newer;
    ASSERT_TRUE(newer.CreateEx(0, NULL, L"newer", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    newer.SendMessage(WM_MOUSELEAVE);
    newer.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(6, 1));
    newer.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.m_hDC, PRF_CLIENT);
    // Needs more than 32 bits: cut to a UINT it would arrive as 0x23456789. In a 32-bit build the
    // cast shortens the sent and the expected value alike.
    newer.SendMessage(WM_TIMER, (WPARAM)0x123456789ull);
    EXPECT_EQ(newer.left, 1);
    EXPECT_EQ(newer.hovered, 6);
    EXPECT_EQ(newer.printed, 1);
    EXPECT_EQ(newer.timer, (UINT_PTR)0x123456789ull);  // the whole UINT_PTR arrives
    EXPECT_EQ(newer.SendMessage(WM_NCHITTEST), HTBOTTOM);

    OlderSignatures older;
    ASSERT_TRUE(older.CreateEx(0, NULL, L"older", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    older.SendMessage(WM_MOUSELEAVE);
    older.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(7, 1));
    EXPECT_EQ(older.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.m_hDC, PRF_CLIENT), 5);
    EXPECT_EQ(older.left, 1);
    EXPECT_EQ(older.hovered, 7);
    EXPECT_EQ(older.printed, 1);
}

// --- handlers that end their own window ---

int g_destroyed = 0;

// System notifications that newer applications watch.
class SystemWatcher : public CWnd {
public:
    // Entering adds 1 and leaving adds 10 to sizeMoves, so 11 means that each handler ran exactly
    // once and neither took the other's message.
    int times = 0, themes = 0, clipboard = 0, sizeMoves = 0;
    UINT device = 0;
    DWORD_PTR deviceData = 0;
    afx_msg void OnTimeChange() { ++times; }
    afx_msg void OnEnterSizeMove() { sizeMoves += 1; }
    afx_msg void OnExitSizeMove() { sizeMoves += 10; }
    afx_msg void OnThemeChanged() { ++themes; }
    afx_msg void OnClipboardUpdate() { ++clipboard; }
    afx_msg BOOL OnDeviceChange(UINT nEventType, DWORD_PTR dwData) {
        device = nEventType;
        deviceData = dwData;
        // Returned so that the test can see the handler's own answer come back from SendMessage.
        return BROADCAST_QUERY_DENY;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SystemWatcher, CWnd)
    ON_WM_TIMECHANGE()
    ON_WM_THEMECHANGED()
    ON_WM_CLIPBOARDUPDATE()
    ON_WM_DEVICECHANGE()
    ON_WM_ENTERSIZEMOVE()
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

TEST(WndDispatch, SystemNotificationsReachTheirHandlers) {
    SystemWatcher wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"watcher", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // The messages are sent by hand, so the test depends on no real change of clock, theme or
    // clipboard.
    wnd.SendMessage(WM_TIMECHANGE);
    wnd.SendMessage(WM_THEMECHANGED);
    wnd.SendMessage(WM_CLIPBOARDUPDATE);
    wnd.SendMessage(WM_ENTERSIZEMOVE);
    wnd.SendMessage(WM_EXITSIZEMOVE);
    EXPECT_EQ(11, wnd.sizeMoves);
    const DWORD_PTR data = (DWORD_PTR)&wnd;  // a pointer-sized value, whole on both sizes
    EXPECT_EQ(BROADCAST_QUERY_DENY, wnd.SendMessage(WM_DEVICECHANGE, DBT_QUERYCHANGECONFIG, (LPARAM)data));
    EXPECT_EQ(1, wnd.times);
    EXPECT_EQ(1, wnd.themes);
    EXPECT_EQ(1, wnd.clipboard);
    EXPECT_EQ((UINT)DBT_QUERYCHANGECONFIG, wnd.device);
    EXPECT_EQ(data, wnd.deviceData);
}

class SelfDeletingWnd : public CWnd {
public:
    ~SelfDeletingWnd() override { ++g_destroyed; }
    // Destroys the window and then the object while the layer is still dispatching to it. Nothing
    // here may touch a member after the delete, and the dispatch code may not use the object once
    // the handler returns.
    afx_msg void OnLButtonDown(UINT, CPoint) {
        DestroyWindow();
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDeletingWnd, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class AutoDeleteWnd : public CWnd {
public:
    ~AutoDeleteWnd() override { ++g_destroyed; }
    // The last call the object gets for its window, so it may free itself here. Instances must
    // therefore come from new, and DestroyWindow must not use the object after this returns.
    void PostNcDestroy() override { delete this; }
    afx_msg void OnClose() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AutoDeleteWnd, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// Handles WM_NCDESTROY without calling the base: the layer still lets go.
class ForgetfulWnd : public CWnd {
public:
    bool sawNcDestroy = false;
    bool postNcDestroyed = false;
    // Leaves out the base call on purpose, so the detaching checked below cannot come from
    // CWnd::OnNcDestroy being called here.
    afx_msg void OnNcDestroy() { sawNcDestroy = true; }
    void PostNcDestroy() override { postNcDestroyed = true; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ForgetfulWnd, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST(WndLifetime, HandlerThatDestroysAndDeletesItsWindow) {
    // The counter is shared by the lifetime tests, so each test that reads it starts it at zero.
    g_destroyed = 0;
    SelfDeletingWnd* wnd = new SelfDeletingWnd;
    ASSERT_TRUE(wnd->CreateEx(0, NULL, L"self", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    // Saved now because wnd dangles once the message has been handled; every check below uses the
    // handle.
    HWND hWnd = wnd->m_hWnd;
    SendMessageW(hWnd, WM_LBUTTONDOWN, 0, 0);
    // Exactly one, so the object is neither leaked nor deleted a second time by the layer.
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WndLifetime, PostNcDestroyMayDeleteTheObject) {
    g_destroyed = 0;
    AutoDeleteWnd* wnd = new AutoDeleteWnd;
    ASSERT_TRUE(wnd->CreateEx(0, NULL, L"auto", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    HWND hWnd = wnd->m_hWnd;
    // WM_CLOSE leads through OnClose and DestroyWindow to PostNcDestroy, so the object is deleted
    // two calls deep inside its own handler.
    SendMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(IsWindow(hWnd));

    // The same through DestroyWindow called from outside.
    wnd = new AutoDeleteWnd;
    ASSERT_TRUE(wnd->CreateEx(0, NULL, L"auto", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    hWnd = wnd->m_hWnd;
    // The call must return TRUE although the object it was made on is deleted before it returns.
    EXPECT_TRUE(wnd->DestroyWindow());
    // The counter was not reset after the first half, so two means one deletion for each object.
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WndLifetime, NcDestroyHandlerWithoutBaseStillDetaches) {
    ForgetfulWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"forgetful", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
    HWND hWnd = wnd.m_hWnd;
    // The API function is called, not the member, so the detaching has to be done by the layer's
    // handling of WM_NCDESTROY.
    DestroyWindow(hWnd);
    EXPECT_TRUE(wnd.sawNcDestroy);
    EXPECT_TRUE(wnd.postNcDestroyed);
    EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WndLifetime, DestructorDestroysAnAttachedWindow) {
    HWND hWnd = NULL;
    {
        // The inner scope ends the object while its window still exists, which leaves the
        // destructor to destroy it.
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, NULL, L"scoped", WS_POPUP, 0, 0, 40, 40, NULL, NULL));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WndLifetime, AttachedWithoutSubclassIsForgottenWhenDestroyed) {
    HWND raw = CreateRawWindow();
    CWnd wnd;
    // Attach does not replace the window procedure, so the layer sees no WM_NCDESTROY for this
    // window. DestroyWindow has to clear the handle and the map entry itself.
    ASSERT_TRUE(wnd.Attach(raw));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
}

TEST(WndWrappers, NullObjectsGiveNullHandles) {
    CWnd* volatile none = nullptr;  // as hosts write pParent->GetSafeHwnd()
    EXPECT_EQ(none->GetSafeHwnd(), (HWND)NULL);
    CDC* volatile noDC = nullptr;
    EXPECT_EQ(noDC->GetSafeHdc(), (HDC)NULL);
    CMenu* volatile noMenu = nullptr;
    EXPECT_EQ(noMenu->GetSafeHmenu(), (HMENU)NULL);
}

TEST(WndWrappers, TextStylesAndGeometry) {
    CWnd parent;
    // A borderless popup, so its client area starts at its window position and the offsets below
    // depend on the child alone.
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"parent", WS_POPUP, 100, 100, 200, 150, NULL, NULL));
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, L"child text", WS_VISIBLE, CRect(10, 20, 60, 50), &parent, 42));
    CString text;
    child.GetWindowText(text);
    EXPECT_EQ(text, L"child text");
    EXPECT_EQ(child.GetWindowTextLength(), 10);
    wchar_t buf[6];
    // A buffer of six holds five characters and the terminator, so the text is cut to "child" and
    // the count leaves the terminator out.
    EXPECT_EQ(child.GetWindowText(buf, 6), 5);
    EXPECT_STREQ(buf, L"child");
    parent.SetDlgItemText(42, L"changed");
    EXPECT_EQ(parent.GetDlgItemText(42, text), 7);
    EXPECT_EQ(text, L"changed");
    EXPECT_EQ(child.GetDlgCtrlID(), 42);

    EXPECT_TRUE(child.ModifyStyle(0, WS_BORDER));
    // The return value tells whether the style changed, not whether the call worked.
    EXPECT_FALSE(child.ModifyStyle(0, WS_BORDER));  // nothing changed
    EXPECT_TRUE(child.GetStyle() & WS_BORDER);
    EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_TRANSPARENT));
    EXPECT_TRUE(child.GetExStyle() & WS_EX_TRANSPARENT);

    CRect rc(1, 2, 5, 5);
    // Going to the screen and back into the parent adds the child's position (10, 20): (1, 2, 5,
    // 5) becomes (11, 22, 15, 25). WS_BORDER was set without asking for a frame change, so the
    // client origin has not moved.
    child.ClientToScreen(&rc);
    parent.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(11, 22, 15, 25));
    CRect mapped(0, 0, 1, 1);
    // Does the same conversion in one step, so the same offset applies: (0, 0, 1, 1) becomes (10,
    // 20, 11, 21).
    child.MapWindowPoints(&parent, &mapped);
    EXPECT_EQ(mapped, CRect(10, 20, 11, 21));
    EXPECT_TRUE(parent.IsChild(&child));
    EXPECT_EQ(child.GetTopLevelParent(), &parent);
    EXPECT_FALSE(child.IsWindowVisible());  // the parent is hidden
    EXPECT_TRUE(child.IsWindowEnabled());
    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());

    // wndTopMost stands for a special insert-after value rather than a real window. The no-move
    // and no-size flags make the zeros be ignored, so just the order changes.
    EXPECT_TRUE(parent.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_TRUE(parent.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(parent.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_FALSE(parent.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(CWnd::wndTop.m_hWnd, HWND_TOP);
}

}  // namespace
