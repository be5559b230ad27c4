// Message maps: the tables that route commands and window messages to members.
#pragma once

// Marks message handlers in class declarations.
#ifndef afx_msg
#define afx_msg
#endif

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)(void);

// How a handler is called: the kind of member function an entry holds.
enum AfxSig {
    AfxSig_end = 0,
    AfxSigCmd_v,       // void (void): ON_COMMAND
    AfxSigCmd_b,       // BOOL (void): ON_COMMAND_EX
    AfxSigCmd_RANGE,   // void (UINT): ON_COMMAND_RANGE
    AfxSigCmd_EX,      // BOOL (UINT): ON_COMMAND_EX_RANGE
    AfxSigCmdUI,       // void (CCmdUI*): ON_UPDATE_COMMAND_UI
    AfxSigCmdUI_RANGE, // void (CCmdUI*, UINT): ON_UPDATE_COMMAND_UI_RANGE
    AfxSig_first_window  // window message signatures follow
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message
    UINT nCode;      // control code or WM_NOTIFY code
    UINT nID;        // control id, or 0 for window messages
    UINT nLastID;    // last id of a range
    UINT_PTR nSig;   // AfxSig value
    AFX_PMSG pfn;    // the handler
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Pseudo-codes of WM_COMMAND routing through OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name> \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() { \
        typedef theClass<type_name> ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, \
     static_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(void)>(&ThisClass::memberFxn))},

#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},

#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},

#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(&ThisClass::memberFxn))},

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI_RANGE, \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*, UINT)>(&ThisClass::memberFxn))},
