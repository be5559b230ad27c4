// What newer application wizards put in InitInstance for their control bars, shell
// integration and visual managers. Dialog applications of the base layer draw with
// the system's look (or a skin), so these are accepted and do nothing.
#pragma once

#include "afxwin.h"
// The wizard's dialog classes derive from CDialogEx with only this header included.
#include "afxdialogex.h"

// Shell namespace helpers of the shell-tree controls; the layer needs no state for them.
class CShellManager {
public:
    CShellManager() = default;
    virtual ~CShellManager() = default;
};

// The drawing scheme of control bars; the default manager is recorded and otherwise unused.
class AFX_CORE_API CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    static void AFX_CDECL SetDefaultManager(CRuntimeClass* pRTI);
    static CRuntimeClass* AFX_CDECL GetDefaultManager();
};

class AFX_CORE_API CMFCVisualManagerWindows : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
};

class AFX_CORE_API CMFCVisualManagerOffice2007 : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2007)
};

// Frees the control-bar state at the end of InitInstance; there is none to free.
inline void AFX_CDECL ControlBarCleanUp() {}
