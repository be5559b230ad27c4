// Message maps: the tables that route commands, notifications and window messages
// to members, and the entry macros that fill them.
#pragma once

// Marks message handlers in class declarations.
#ifndef afx_msg
#define afx_msg
#endif
#define AFX_MSG_CALL

// Here these classes appear only in pointers and in member function types, so forward declarations
// are enough. A source file that fills a map needs the full definitions, because the casts in the
// entries convert a derived class's member to a CCmdTarget, CWnd or CWinThread member.
class CCmdTarget;
class CWnd;
class CCmdUI;
class CWinThread;
class CDC;
class CMenu;
class CScrollBar;
class CPoint;
// Common storage type for handlers of every shape. Entries cast the real member type to this one,
// so a pointer taken from a map must be cast back to its real type before it is called.
typedef void (CCmdTarget::*AFX_PMSG)(void);
typedef void (CWnd::*AFX_PMSGW)(void);

// How a handler is called: the kind of member function an entry holds.
// Command-routed signatures come first; window messages from AfxSig_first_window on.
enum AfxSig {
    // Zero is reserved for the closing row that END_MESSAGE_MAP adds. Real signatures start at 1,
    // so a scan of the entries can stop at the first nSig of 0.
    AfxSig_end = 0,
    AfxSigCmd_v,       // void (void): ON_COMMAND, ON_CONTROL, ON_CONTROL_REFLECT
    AfxSigCmd_b,       // BOOL (void): ON_CONTROL_REFLECT_EX
    AfxSigCmd_RANGE,   // void (UINT): ON_COMMAND_RANGE, ON_CONTROL_RANGE
    AfxSigCmd_EX,      // BOOL (UINT): ON_COMMAND_EX(_RANGE)
    AfxSigCmdUI,       // void (CCmdUI*): ON_UPDATE_COMMAND_UI(_RANGE), the id in m_nID
    AfxSigNotify_v,    // void (NMHDR*, LRESULT*): ON_NOTIFY, ON_NOTIFY_REFLECT
    AfxSigNotify_b,    // BOOL (NMHDR*, LRESULT*): ON_NOTIFY_REFLECT_EX
    AfxSigNotify_RANGE,// void (UINT, NMHDR*, LRESULT*): ON_NOTIFY_RANGE
    AfxSigNotify_EX,   // BOOL (UINT, NMHDR*, LRESULT*): ON_NOTIFY_EX(_RANGE)
    AfxSig_first_window,  // window message signatures follow

    // Has the same value as AfxSig_first_window, which is 10, so a test for nSig >=
    // AfxSig_first_window also covers ON_MESSAGE entries. The next signature, AfxSig_v_v, is 11.
    AfxSig_l_w_l = AfxSig_first_window,  // LRESULT (WPARAM, LPARAM): ON_MESSAGE
    AfxSig_v_v,        // void ()
    AfxSig_b_v,        // BOOL ()
    AfxSig_u_v,        // UINT ()
    AfxSig_v_b,        // void (BOOL)
    AfxSig_b_b,        // BOOL (BOOL)
    AfxSig_v_b_u,      // void (BOOL, UINT)
    AfxSig_v_b_dw,     // void (BOOL, DWORD)
    AfxSig_v_b_NCCALC, // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_i_CREATE,   // int (LPCREATESTRUCT)
    AfxSig_b_CREATE,   // BOOL (LPCREATESTRUCT)
    AfxSig_b_D,        // BOOL (CDC*)
    AfxSig_v_D_u,      // void (CDC*, UINT)
    AfxSig_h_D_W_u,    // HBRUSH (CDC*, CWnd*, UINT): OnCtlColor
    AfxSig_h_D_u,      // HBRUSH (CDC*, UINT): reflected CtlColor
    AfxSig_v_i_i,      // void (int, int)
    AfxSig_v_u_i_i,    // void (UINT, int, int)
    AfxSig_v_u_p,      // void (UINT, CPoint)
    AfxSig_v_u_u_u,    // void (UINT, UINT, UINT)
    AfxSig_v_u_u,      // void (UINT, UINT)
    AfxSig_v_u_l,      // void (UINT, LPARAM)
    AfxSig_v_u,        // void (UINT)
    // Kept apart from AfxSig_v_u because UINT_PTR is 64 bits wide on Win64 while UINT stays at 32.
    // On 32-bit builds the two handler types are the same.
    AfxSig_v_up,       // void (UINT_PTR)
    AfxSig_v_u_W,      // void (UINT, CWnd*)
    AfxSig_v_u_W_b,    // void (UINT, CWnd*, BOOL)
    AfxSig_v_u_u_h,    // void (UINT, UINT, HMENU)
    AfxSig_v_u_u_W,    // void (UINT, UINT, CScrollBar*)
    AfxSig_v_u_RECT,   // void (UINT, LPRECT)
    AfxSig_v_u_s,      // void (UINT, LPCTSTR)
    AfxSig_v_W,        // void (CWnd*) from wParam
    // The C++ type equals that of AfxSig_v_W, so the compiler can't tell the two apart. Only the
    // tag says which message parameter holds the window.
    AfxSig_v_W_l,      // void (CWnd*) from lParam: OnCaptureChanged
    AfxSig_v_W_p,      // void (CWnd*, CPoint)
    AfxSig_b_W_u_u,    // BOOL (CWnd*, UINT, UINT)
    AfxSig_i_W_u_u,    // int (CWnd*, UINT, UINT)
    AfxSig_b_W_COPY,   // BOOL (CWnd*, COPYDATASTRUCT*)
    AfxSig_b_u_s_p,    // BOOL (UINT, short, CPoint)
    AfxSig_l_p,        // LRESULT (CPoint)
    AfxSig_u_p,        // UINT (CPoint)
    AfxSig_v_M,        // void (CMenu*)
    AfxSig_v_M_u_b,    // void (CMenu*, UINT, BOOL)
    AfxSig_v_i_ptr,    // void (int, STRUCT*): OnDrawItem, OnMeasureItem
    // Used with several structure types, so the tag promises one pointer argument but not what it
    // points to. The entry macro's cast is what checks the structure type.
    AfxSig_v_ptr,      // void (STRUCT*): MINMAXINFO, WINDOWPOS, reflected DrawItem...
    AfxSig_b_ptr,      // BOOL (STRUCT*): HELPINFO
    AfxSig_v_h,        // void (HANDLE): HDROP
    AfxSig_h_v,        // HCURSOR (): OnQueryDragIcon
    // Takes the same arguments as AfxSig_l_w_l but returns nothing and belongs to a CWinThread
    // member, so the two can't share a tag.
    AfxSig_v_w_l,      // void (WPARAM, LPARAM): ON_THREAD_MESSAGE
    AfxSig_b_u_up,     // BOOL (UINT, DWORD_PTR): OnDeviceChange
    // One past the last real signature, so new window signatures go above it.
    AfxSig_last_window
};

// Entries name their handler as MFC code does, either "OnX" or "&CClass::OnX"; the
// handler's type must be the entry's signature exactly, or the entry does not compile.

struct AFX_MSGMAP_ENTRY {
    // Also holds reflected numbers, for example WM_NOTIFY 0x004E + 0xBC00 = 0xBC4E, and the
    // markers 0xC000 and 0xC001 for registered messages.
    UINT nMessage;   // window message
    // The control and notify macros cut the code to 16 bits, so a negative code such as NM_CLICK
    // (-2) is stored as 0xFFFE. A comparison must cut the incoming code the same way.
    UINT nCode;      // control code or WM_NOTIFY code
    // Cut to 16 bits by the command, control and notify macros. Reflected entries also store 0
    // here, since the control handles its own message and needs no id to pick it out.
    UINT nID;        // control id, or 0 for window messages
    // Equals nID in entries for a single id, so one test, nID <= id <= nLastID, serves both single
    // ids and ranges.
    UINT nLastID;    // last id of a range
    // Check nMessage before reading this. With AFX_REGISTERED_MESSAGE or
    // AFX_REGISTERED_THREAD_MESSAGE it is a pointer to a UINT, and comparing it with AfxSig values
    // would be meaningless.
    UINT_PTR nSig;   // AfxSig value, or the address of a registered message number
    // The type is erased, so the pointer is meaningful only together with nSig, or with nMessage
    // for registered messages. It is null in the closing row.
    AFX_PMSG pfn;    // the handler
};

// One class's link in the chain of maps. A lookup scans lpEntries up to the closing row, then
// calls pfnGetBaseMap to go on with the base class.
struct AFX_MSGMAP {
    // A function rather than a pointer to the base table, so a derived map can be set up without
    // the base table having been built yet.
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    // No count is stored; the AfxSig_end row is the only mark of the array's end.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Pseudo-codes of WM_COMMAND routing through OnCmdMsg.
#define CN_COMMAND 0
// All 32 bits are set, giving 0xFFFFFFFF. The control macros store at most 0xFFFF, so no control
// code can be taken for an update request.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Reflected messages reach the control's own map as WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00
// All WM_CTLCOLORxxx messages are mapped through this single number.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
// Entries of ON_REGISTERED_MESSAGE carry this message number.
#define AFX_REGISTERED_MESSAGE 0xC000

// The virtual GetMessageMap finds the map of the object's actual class, where a lookup begins; the
// static GetThisMessageMap names one fixed class, which is what a derived map needs for its base
// link. The macro leaves the access at protected, so members declared after it are protected until
// another access label.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// Form of BEGIN_MESSAGE_MAP for a class template with exactly one type parameter. Pass the bare
// template name as theClass and the parameter's name as type_name; each instantiation gets its own
// static table. A baseClass containing a top-level comma would be split into two macro arguments,
// so give such a base a typedef first.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name> \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() { \
        typedef theClass<type_name> ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Opens the body of GetThisMessageMap and the entry array, both of which END_MESSAGE_MAP closes,
// so the two must be paired with only entry macros between them. ThisClass is there for entries
// such as ON_WM_TIMER, and the sizeof counts as a use of it in maps without such entries. The
// table is a local static, built once on the first call.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the closing row, so even a map without entries has one element and a scan stops at once.
// Entry macros bring their own trailing comma, which is why none stands before the row.
// TheBaseClass must have a GetThisMessageMap of its own or inherit one, or the address doesn't
// compile.
#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

// --- commands ---

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, \
     static_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(void)>(memberFxn))},

// The handler receives the command id and returns a BOOL, by which it reports whether it dealt
// with the command; in MFC, FALSE lets routing go on to further handlers.
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn))},

// Both ends are included: with id 100 and idLast 103, four commands reach one handler, which tells
// them apart by its UINT argument. The ids must be consecutive and idLast not below id, or the
// range is empty.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},

// Shares AfxSigCmd_EX with ON_COMMAND_EX because the handler type is the same; only nLastID
// differs.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_EX, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn))},

// Has the same message and id as the ON_COMMAND entry of that command. Only nCode separates asking
// for its state from carrying it out, so a map can hold both.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},

// Uses the same tag as the single form, since the handler gets no separate id argument and reads
// the id from the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},

// --- control notifications (WM_COMMAND from a control) ---

#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v, \
     static_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(void)>(memberFxn))},

// The notification code must be the same for the whole range; the handler gets only the id of the
// control, not the code.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},

// BN_CLICKED is 0, the same as CN_COMMAND, so this entry is identical to ON_COMMAND(id,
// memberFxn). A button and a menu item with one id therefore reach the same handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// BN_DBLCLK and BN_DOUBLECLICKED are the same code in the Windows headers, so this is only another
// spelling of the macro above.
#define ON_BN_DBLCLK(id, memberFxn) ON_CONTROL(BN_DBLCLK, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// EN_CHANGE arrives after the edit control has redrawn its text, EN_UPDATE before it, so size
// adjustments belong in the latter.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Codes are unique only within one kind of control: CBN_SELCHANGE and LBN_SELCHANGE are both 1.
// The id decides which control is meant, so ids must not be shared between controls in one window.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Sent when the user accepts a choice, while CBN_SELENDCANCEL tells that the choice is to be
// ignored, so the pair separates a real pick from a dropped one.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// A list box sends this only if it has the LBS_NOTIFY style, and not when the selection is changed
// by LB_SETCURSEL.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// A static control sends its notifications only with the SS_NOTIFY style. STN_CLICKED is 0, so
// this entry too equals an ON_COMMAND entry.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// --- WM_NOTIFY ---

#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},

// The id comes first in the handler's arguments, ahead of the header and result pointers, so one
// function can serve several controls.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_RANGE, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},

// The handler has two outputs: the BOOL says whether the notification was handled, and the LRESULT
// behind the pointer is the answer for the control.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},

// Differs from ON_NOTIFY_EX only in nLastID; the handler type and tag are the same.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},

// --- reflected to the control that sent them ---

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, \
     static_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(void)>(memberFxn))},

// In MFC, a FALSE result lets the parent window handle the notification as well, whereas the plain
// reflect form keeps it in the control.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(void)>(memberFxn))},

// Stored under 0xBC4E (WM_NOTIFY + WM_REFLECT_BASE), so it can't be confused with a WM_NOTIFY that
// the control receives as the parent of other controls.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},

// Takes no id argument, unlike ON_NOTIFY_EX, and so needs its own tag, AfxSigNotify_b.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},

// The code is stored as 0xFFFF, not as the 32-bit CN_UPDATE_COMMAND_UI, so a lookup for reflected
// updates has to compare 16-bit values.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)-1, 0, 0, AfxSigCmdUI, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},

// --- window messages ---

// One entry for a window message whose handler has the given member type.
#define AFX_WND_ENTRY(message, sig, type, memberFxn) \
    {(UINT)(message), 0, 0, 0, (UINT_PTR)(sig), (AFX_PMSG)(static_cast<type>(memberFxn))},

// General form for messages without a macro of their own, such as WM_APP + 1. The handler gets
// both parameters undecoded and its LRESULT is the answer.
#define ON_MESSAGE(message, memberFxn) \
    AFX_WND_ENTRY(message, AfxSig_l_w_l, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)

// The number from RegisterWindowMessage is known only at run time, so the entry stores the
// variable's address instead of its value. The variable must be a UINT that lives as long as the
// static table, so a global or static one and never a local.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {AFX_REGISTERED_MESSAGE, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
     (AFX_PMSG)(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))},

// Thread messages (posted without a window) to a CWinThread's own map.
#define AFX_REGISTERED_THREAD_MESSAGE 0xC001
// For maps of classes derived from CWinThread. The handler returns void because a posted message
// has no sender waiting for an answer.
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AfxSig_v_w_l, \
     (AFX_PMSG)(static_cast<void (CWinThread::*)(WPARAM, LPARAM)>(memberFxn))},
// Works by address like ON_REGISTERED_MESSAGE, but its separate marker 0xC001 shows that pfn is a
// CWinThread member returning void, which nSig can't tell as it holds the address.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    {AFX_REGISTERED_THREAD_MESSAGE, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
     (AFX_PMSG)(static_cast<void (CWinThread::*)(WPARAM, LPARAM)>(memberFxn))},

// Handlers that hosts declare in two ways (the older and the newer header
// generations): the entry takes whichever signature the class declares.
namespace afx_detail {
// Builds the row that AFX_WND_ENTRY writes as a brace list. The code and both ids are 0, as window
// messages are matched by number alone.
inline AFX_MSGMAP_ENTRY WndEntry(UINT message, UINT_PTR sig, AFX_PMSG pfn) {
    AFX_MSGMAP_ENTRY e = {message, 0, 0, 0, sig, pfn};
    return e;
}
// The type of the handler selects the overload and with it the tag, so tag and handler can't
// disagree. A class that declares OnTimer in both forms makes the call ambiguous and doesn't
// compile.
template <class T> AFX_MSGMAP_ENTRY TimerEntry(void (T::*f)(UINT_PTR)) {
    return WndEntry(WM_TIMER, AfxSig_v_up, (AFX_PMSG)static_cast<void (CWnd::*)(UINT_PTR)>(f));
}
#ifdef _WIN64
// Compiled only for Win64. On 32-bit Windows UINT_PTR and UINT are the same type, and this would
// define the overload above a second time.
template <class T> AFX_MSGMAP_ENTRY TimerEntry(void (T::*f)(UINT)) {
    return WndEntry(WM_TIMER, AfxSig_v_u, (AFX_PMSG)static_cast<void (CWnd::*)(UINT)>(f));
}
#endif
// LRESULT is signed, so HTTRANSPARENT (-1) keeps its value. No Win64 guard is needed here, since
// LRESULT and UINT are distinct types on both platforms.
template <class T> AFX_MSGMAP_ENTRY HitTestEntry(LRESULT (T::*f)(CPoint)) {
    return WndEntry(WM_NCHITTEST, AfxSig_l_p, (AFX_PMSG)static_cast<LRESULT (CWnd::*)(CPoint)>(f));
}
// A UINT handler returns HTTRANSPARENT as 0xFFFFFFFF, which widened to a 64-bit LRESULT without
// its sign is 4294967295 and not -1. The separate tag lets the caller tell this case.
template <class T> AFX_MSGMAP_ENTRY HitTestEntry(UINT (T::*f)(CPoint)) {
    return WndEntry(WM_NCHITTEST, AfxSig_u_p, (AFX_PMSG)static_cast<UINT (CWnd::*)(CPoint)>(f));
}
// The message is a parameter because client and non-client mouse leave share this pair of
// overloads.
template <class T> AFX_MSGMAP_ENTRY VoidOrMessageEntry(UINT message, void (T::*f)()) {
    return WndEntry(message, AfxSig_v_v, (AFX_PMSG)static_cast<void (CWnd::*)()>(f));
}
// Gives the same row that ON_MESSAGE would, so a handler in the raw form works under the ON_WM_
// macro too.
template <class T> AFX_MSGMAP_ENTRY VoidOrMessageEntry(UINT message, LRESULT (T::*f)(WPARAM, LPARAM)) {
    return WndEntry(message, AfxSig_l_w_l, (AFX_PMSG)static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(f));
}
// For a handler with decoded arguments; the tag is the one the mouse button entries use.
template <class T> AFX_MSGMAP_ENTRY PointOrMessageEntry(UINT message, void (T::*f)(UINT, CPoint)) {
    return WndEntry(message, AfxSig_v_u_p, (AFX_PMSG)static_cast<void (CWnd::*)(UINT, CPoint)>(f));
}
template <class T> AFX_MSGMAP_ENTRY PointOrMessageEntry(UINT message, LRESULT (T::*f)(WPARAM, LPARAM)) {
    return WndEntry(message, AfxSig_l_w_l, (AFX_PMSG)static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(f));
}
template <class T> AFX_MSGMAP_ENTRY PrintClientEntry(void (T::*f)(CDC*, UINT)) {
    return WndEntry(WM_PRINTCLIENT, AfxSig_v_D_u, (AFX_PMSG)static_cast<void (CWnd::*)(CDC*, UINT)>(f));
}
// The raw form gets the device context as an HDC in WPARAM and the drawing flags in LPARAM, and
// must wrap the handle itself if it wants a CDC.
template <class T> AFX_MSGMAP_ENTRY PrintClientEntry(LRESULT (T::*f)(WPARAM, LPARAM)) {
    return WndEntry(WM_PRINTCLIENT, AfxSig_l_w_l, (AFX_PMSG)static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(f));
}
}  // namespace afx_detail

// OnTimer(UINT_PTR) or OnTimer(UINT).
#define ON_WM_TIMER() afx_detail::TimerEntry(&ThisClass::OnTimer),
// LRESULT OnNcHitTest(CPoint) or UINT OnNcHitTest(CPoint).
#define ON_WM_NCHITTEST() afx_detail::HitTestEntry(&ThisClass::OnNcHitTest),
// void OnMouseLeave() or LRESULT OnMouseLeave(WPARAM, LPARAM).
#define ON_WM_MOUSELEAVE() afx_detail::VoidOrMessageEntry(WM_MOUSELEAVE, &ThisClass::OnMouseLeave),
// Arrives only after TrackMouseEvent was called with TME_LEAVE and TME_NONCLIENT, and once per
// request, so tracking has to be asked for again after each leave.
#define ON_WM_NCMOUSELEAVE() afx_detail::VoidOrMessageEntry(WM_NCMOUSELEAVE, &ThisClass::OnNcMouseLeave),
// void OnMouseHover(UINT, CPoint) or LRESULT OnMouseHover(WPARAM, LPARAM).
#define ON_WM_MOUSEHOVER() afx_detail::PointOrMessageEntry(WM_MOUSEHOVER, &ThisClass::OnMouseHover),
// void OnPrintClient(CDC*, UINT) or LRESULT OnPrintClient(WPARAM, LPARAM).
#define ON_WM_PRINTCLIENT() afx_detail::PrintClientEntry(&ThisClass::OnPrintClient),

// Takes no arguments because the handler name is fixed: the class must have an OnCreate of exactly
// this type. A result of -1 makes Windows destroy the new window, while 0 lets creation go on.
#define ON_WM_CREATE() AFX_WND_ENTRY(WM_CREATE, AfxSig_i_CREATE, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
// Here FALSE stops the creation, unlike WM_CREATE, where 0 means success; hence the different
// return types and tags.
#define ON_WM_NCCREATE() AFX_WND_ENTRY(WM_NCCREATE, AfxSig_b_CREATE, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() AFX_WND_ENTRY(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
// The last message a window receives, after its children are gone, whereas during WM_DESTROY the
// children still exist.
#define ON_WM_NCDESTROY() AFX_WND_ENTRY(WM_NCDESTROY, AfxSig_v_v, void (CWnd::*)(), OnNcDestroy)
// The handler gets no device context and has to validate the update region, usually through
// BeginPaint; otherwise Windows keeps sending WM_PAINT.
#define ON_WM_PAINT() AFX_WND_ENTRY(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_NCPAINT() AFX_WND_ENTRY(WM_NCPAINT, AfxSig_v_v, void (CWnd::*)(), OnNcPaint)
#define ON_WM_CLOSE() AFX_WND_ENTRY(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_CANCELMODE() AFX_WND_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() AFX_WND_ENTRY(WM_SYSCOLORCHANGE, AfxSig_v_v, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_ENTERSIZEMOVE() AFX_WND_ENTRY(WM_ENTERSIZEMOVE, AfxSig_v_v, void (CWnd::*)(), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() AFX_WND_ENTRY(WM_EXITSIZEMOVE, AfxSig_v_v, void (CWnd::*)(), OnExitSizeMove)
#define ON_WM_TIMECHANGE() AFX_WND_ENTRY(WM_TIMECHANGE, AfxSig_v_v, void (CWnd::*)(), OnTimeChange)
#define ON_WM_THEMECHANGED() AFX_WND_ENTRY(WM_THEMECHANGED, AfxSig_v_v, void (CWnd::*)(), OnThemeChanged)
// Reaches only windows that were registered with AddClipboardFormatListener.
#define ON_WM_CLIPBOARDUPDATE() AFX_WND_ENTRY(WM_CLIPBOARDUPDATE, AfxSig_v_v, void (CWnd::*)(), OnClipboardUpdate)
#define ON_WM_DEVICECHANGE() \
    AFX_WND_ENTRY(WM_DEVICECHANGE, AfxSig_b_u_up, BOOL (CWnd::*)(UINT, DWORD_PTR), OnDeviceChange)
// TRUE means that the background has been erased; after FALSE it stays marked for erasing.
#define ON_WM_ERASEBKGND() AFX_WND_ENTRY(WM_ERASEBKGND, AfxSig_b_D, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() AFX_WND_ENTRY(WM_SIZE, AfxSig_v_u_i_i, void (CWnd::*)(UINT, int, int), OnSize)
// The rectangle is in screen coordinates and may be changed through the pointer to limit the drag,
// which is why it isn't const.
#define ON_WM_SIZING() AFX_WND_ENTRY(WM_SIZING, AfxSig_v_u_RECT, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOVE() AFX_WND_ENTRY(WM_MOVE, AfxSig_v_i_i, void (CWnd::*)(int, int), OnMove)
#define ON_WM_MOVING() AFX_WND_ENTRY(WM_MOVING, AfxSig_v_u_RECT, void (CWnd::*)(UINT, LPRECT), OnMoving)
#define ON_WM_GETMINMAXINFO() \
    AFX_WND_ENTRY(WM_GETMINMAXINFO, AfxSig_v_ptr, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_LBUTTONDOWN() AFX_WND_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WND_ENTRY(WM_LBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WND_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WND_ENTRY(WM_RBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WND_ENTRY(WM_RBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
    AFX_WND_ENTRY(WM_RBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WND_ENTRY(WM_MBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WND_ENTRY(WM_MBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() \
    AFX_WND_ENTRY(WM_MBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_WND_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnMouseMove)
// The short is the wheel movement, negative towards the user and 120 for one notch. The point is
// in screen coordinates, unlike those of the button messages.
#define ON_WM_MOUSEWHEEL() \
    AFX_WND_ENTRY(WM_MOUSEWHEEL, AfxSig_b_u_s_p, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WND_ENTRY(WM_MOUSEACTIVATE, AfxSig_i_W_u_u, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_SETCURSOR() AFX_WND_ENTRY(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
// With TRUE the pointer leads to a full NCCALCSIZE_PARAMS. With FALSE Windows passes a single
// RECT, so only rgrc[0] may be touched.
#define ON_WM_NCCALCSIZE() \
    AFX_WND_ENTRY(WM_NCCALCSIZE, AfxSig_v_b_NCCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCACTIVATE() AFX_WND_ENTRY(WM_NCACTIVATE, AfxSig_b_b, BOOL (CWnd::*)(BOOL), OnNcActivate)
// Has the same tag as ON_WM_LBUTTONDOWN, but the arguments mean something else: the UINT is a
// hit-test code rather than key flags, and the point is in screen coordinates.
#define ON_WM_NCLBUTTONDOWN() \
    AFX_WND_ENTRY(WM_NCLBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_WND_ENTRY(WM_NCLBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() \
    AFX_WND_ENTRY(WM_NCLBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() \
    AFX_WND_ENTRY(WM_NCRBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_WND_ENTRY(WM_NCRBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_NCMBUTTONDOWN() \
    AFX_WND_ENTRY(WM_NCMBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFX_WND_ENTRY(WM_NCMBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcMButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_WND_ENTRY(WM_NCMOUSEMOVE, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_ACTIVATE() AFX_WND_ENTRY(WM_ACTIVATE, AfxSig_v_u_W_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WND_ENTRY(WM_ACTIVATEAPP, AfxSig_v_b_dw, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
// The window passed is the one losing the focus; for WM_KILLFOCUS it is the one gaining it. It can
// be null in both cases.
#define ON_WM_SETFOCUS() AFX_WND_ENTRY(WM_SETFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WND_ENTRY(WM_KILLFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_KEYDOWN() AFX_WND_ENTRY(WM_KEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WND_ENTRY(WM_KEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WND_ENTRY(WM_CHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WND_ENTRY(WM_SYSKEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_WND_ENTRY(WM_SYSKEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_WND_ENTRY(WM_SYSCHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
// Windows uses the low four bits of the command itself, so mask before comparing: 0xF063 & 0xFFF0
// = 0xF060, which is SC_CLOSE.
#define ON_WM_SYSCOMMAND() AFX_WND_ENTRY(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_INITMENU() AFX_WND_ENTRY(WM_INITMENU, AfxSig_v_M, void (CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP() \
    AFX_WND_ENTRY(WM_INITMENUPOPUP, AfxSig_v_M_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_WND_ENTRY(WM_MENUSELECT, AfxSig_v_u_u_h, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENTERIDLE() AFX_WND_ENTRY(WM_ENTERIDLE, AfxSig_v_u_W, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)
// Listens for the single number 0x0019, not for a WM_CTLCOLORxxx message, so the kind of control
// has to come in the UINT argument.
#define ON_WM_CTLCOLOR() AFX_WND_ENTRY(WM_CTLCOLOR, AfxSig_h_D_W_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
// The int is the id of the control, or 0 when a menu item is to be drawn.
#define ON_WM_DRAWITEM() \
    AFX_WND_ENTRY(WM_DRAWITEM, AfxSig_v_i_ptr, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
    AFX_WND_ENTRY(WM_MEASUREITEM, AfxSig_v_i_ptr, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
// The scroll bar pointer is null when the message comes from the window's own scroll bar rather
// than from a control. The position is limited to 16 bits by the message.
#define ON_WM_HSCROLL() AFX_WND_ENTRY(WM_HSCROLL, AfxSig_v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_WND_ENTRY(WM_VSCROLL, AfxSig_v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SHOWWINDOW() AFX_WND_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
// The handler can alter the planned position and size through the pointer; in WM_WINDOWPOSCHANGED
// they are already final.
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WND_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_v_ptr, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
// WM_SIZE and WM_MOVE are produced by the default processing of this message, so a handler that
// skips it cuts off OnSize and OnMove.
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WND_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_v_ptr, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
// Uses AfxSig_v_W_l because the window gaining the capture is in lParam. AfxSig_v_W would compile
// as well but stand for the wrong parameter.
#define ON_WM_CAPTURECHANGED() AFX_WND_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W_l, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_QUERYENDSESSION() AFX_WND_ENTRY(WM_QUERYENDSESSION, AfxSig_b_v, BOOL (CWnd::*)(), OnQueryEndSession)
// The BOOL tells whether the session is really ending; it is FALSE when some application refused
// WM_QUERYENDSESSION.
#define ON_WM_ENDSESSION() AFX_WND_ENTRY(WM_ENDSESSION, AfxSig_v_b, void (CWnd::*)(BOOL), OnEndSession)
#define ON_WM_ENABLE() AFX_WND_ENTRY(WM_ENABLE, AfxSig_v_b, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_GETDLGCODE() AFX_WND_ENTRY(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_SETTINGCHANGE() \
    AFX_WND_ENTRY(WM_SETTINGCHANGE, AfxSig_v_u_s, void (CWnd::*)(UINT, LPCTSTR), OnSettingChange)
// The point is (-1, -1) when the menu was asked for from the keyboard, so the handler must then
// choose a position itself.
#define ON_WM_CONTEXTMENU() AFX_WND_ENTRY(WM_CONTEXTMENU, AfxSig_v_W_p, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
// The handler owns the HDROP and must release it with DragFinish.
#define ON_WM_DROPFILES() AFX_WND_ENTRY(WM_DROPFILES, AfxSig_v_h, void (CWnd::*)(HDROP), OnDropFiles)
// The data belongs to the sender and is valid only during the call, so copy whatever is needed
// later.
#define ON_WM_COPYDATA() \
    AFX_WND_ENTRY(WM_COPYDATA, AfxSig_b_W_COPY, BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*), OnCopyData)
#define ON_WM_QUERYDRAGICON() AFX_WND_ENTRY(WM_QUERYDRAGICON, AfxSig_h_v, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_HELPINFO() AFX_WND_ENTRY(WM_HELP, AfxSig_b_ptr, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)

// Reflected window messages, handled by the control itself.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_WND_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_h_D_u, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
// The handler is DrawItem without the On prefix and without the id argument of OnDrawItem, since
// the control draws itself.
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_WND_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, AfxSig_v_ptr, void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_WND_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, AfxSig_v_ptr, void (CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
// Drops the scroll bar pointer that OnHScroll gets, because the control receiving the message is
// the scroll bar itself; hence AfxSig_v_u_u.
#define ON_WM_HSCROLL_REFLECT() \
    AFX_WND_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, AfxSig_v_u_u, void (CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() \
    AFX_WND_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, AfxSig_v_u_u, void (CWnd::*)(UINT, UINT), VScroll)
