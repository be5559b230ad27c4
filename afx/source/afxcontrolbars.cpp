// The visual managers that newer wizard code names.
#include "afxcontrolbars.h"

// Makes three visual manager classes creatable at run time and remembers one default class, NULL
// until set; nothing here creates or uses a manager.
IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2007, CMFCVisualManager)

namespace {
CRuntimeClass* g_defaultManager = NULL;
}

void AFX_CDECL CMFCVisualManager::SetDefaultManager(CRuntimeClass* pRTI) { g_defaultManager = pRTI; }
CRuntimeClass* AFX_CDECL CMFCVisualManager::GetDefaultManager() { return g_defaultManager; }
