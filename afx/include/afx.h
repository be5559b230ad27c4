// Core of the MFC-compatible base layer: CObject and run-time class information,
// strings, files, times and the module state shared by every module of a process.
#pragma once

#include "afxver_.h"
#include "cstringt.h"
#include "atlconv.h"

class CObject;
class CArchive;
struct CRuntimeClass;

// Run-time class information. Base classes are reached through a function, so
// that classes of different modules can derive from each other.
struct AFX_CORE_API CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (PASCAL* m_pfnCreateObject)();
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)();
    CRuntimeClass* m_pNextClass;
    const void* m_pClassInit;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // Finds a class registered with IMPLEMENT_DYNAMIC and its relatives by name.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    // The class tag of an archive: schema, name length and name. Load reads it and
    // finds the registered class; NULL when none has that name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class in the process-wide class list when the module loads.
struct AFX_CORE_API AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    CRuntimeClass* m_pClass;
    AFX_CLASSINIT* m_pNext;
};

#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name) \
public: \
    static const CRuntimeClass class##class_name; \
    static CRuntimeClass* PASCAL _GetBaseClass(); \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass* PASCAL class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); } \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class class_name), wSchema, pfnNew, \
        &class_name::_GetBaseClass, NULL, NULL }; \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name)); \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The root of the class tree.
class AFX_CORE_API CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void AssertValid() const {}
    // Reads or writes the object's data; CObject has none. A class of DECLARE_SERIAL
    // overrides it and calls its base class's Serialize first.
    virtual void Serialize(CArchive& ar);
    // Whether the class was declared with DECLARE_SERIAL (it has a schema).
    BOOL IsSerializable() const;
    static const CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL _GetBaseClass();

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    void operator=(const CObject&) = delete;
};

// Checked down-cast: NULL when the object is not of the class.
#define DYNAMIC_DOWNCAST(class_name, object) \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
AFX_CORE_API CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

class CWinApp;
class CDynLinkLibrary;

// Process-wide state of the layer: the application, the module handles and the
// chain of extension libraries searched for resources.
struct AFX_CORE_API AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    LPCWSTR m_lpszCurrentAppName = nullptr;
    CDynLinkLibrary* m_pFirstLibrary = nullptr;  // newest first
    AFX_CLASSINIT* m_pFirstClassInit = nullptr;  // classes by name, newest first
    int m_nWaitCursorCount = 0;                   // open BeginWaitCursor calls
    HCURSOR m_hcurWaitCursorRestore = nullptr;    // the cursor the first one replaced
};

AFX_CORE_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
AFX_CORE_API HINSTANCE AFXAPI AfxGetInstanceHandle();
AFX_CORE_API HINSTANCE AFXAPI AfxGetResourceHandle();
AFX_CORE_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The first module of the chain (host, then extension libraries) that holds the
// resource, or the host's resource handle when none does.
AFX_CORE_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// An opaque place in a list or map: valid until its own element is removed.
#ifndef AFX_POSITION_DEFINED
#define AFX_POSITION_DEFINED
typedef struct __POSITION {}* POSITION;
#endif

#include "afxfile_.h"
#include "afxtime_.h"
#include "afxarch_.h"

// Checks that throw CInvalidArgException (as in release builds of MFC).
#define ENSURE_THROW(cond, exception) \
    do { if (!(cond)) { exception; } } while (0)
#define ENSURE(cond) ENSURE_THROW(cond, ::AfxThrowInvalidArgException())
#define ENSURE_ARG(cond) ENSURE_THROW(cond, ::AfxThrowInvalidArgException())
#define ENSURE_VALID(pOb) ENSURE((pOb) != NULL)
#ifndef DEBUG_NEW
#define DEBUG_NEW new
#endif
