// The non-template collections of the base layer: lists, arrays and maps of object
// pointers, plain pointers, strings and numbers, each a run-time class.
#pragma once

// The classes are instances of CArray, CList and CMap; their behaviour (failures
// included) is described there. The serializable ones (DECLARE_SERIAL) write what
// MFC's write: a count, then the elements.
#include "afxtempl.h"

// --- lists ---

class AFX_CORE_API CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    // The count, then the objects as operator<< writes them.
    void Serialize(CArchive& ar) override;
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
};

class AFX_CORE_API CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList<void*, void*>(nBlockSize) {}
};

class AFX_CORE_API CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, const CString&>(nBlockSize) {}
};

// --- arrays ---

class AFX_CORE_API CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    // The count, then the objects as operator<< writes them.
    void Serialize(CArchive& ar) override;
    CObArray() = default;
};

class AFX_CORE_API CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    CPtrArray() = default;
};

class AFX_CORE_API CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
};

class AFX_CORE_API CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
};

class AFX_CORE_API CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    CUIntArray() = default;
};

class AFX_CORE_API CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
};

class AFX_CORE_API CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
};

// --- maps ---

class AFX_CORE_API CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}
};

class AFX_CORE_API CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap<void*, void*, WORD, WORD>(nBlockSize) {}
};

class AFX_CORE_API CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, void*, void*>(nBlockSize) {}
};

class AFX_CORE_API CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    // The count, then the objects as operator<< writes them.
    void Serialize(CArchive& ar) override;
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, CObject*, CObject*>(nBlockSize) {}
};

// String maps also tell where their own copy of a key lives (LookupKey).

class AFX_CORE_API CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    // Not serializable: as for CObject, nothing is read or written.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, void*, void*>(nBlockSize) {}
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const {
        const CPair* pair = PLookup(key);
        if (!pair) return FALSE;
        rKey = pair->key.GetString();
        return TRUE;
    }
};

class AFX_CORE_API CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    // The count, then the objects as operator<< writes them.
    void Serialize(CArchive& ar) override;
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CObject*, CObject*>(nBlockSize) {}
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const {
        const CPair* pair = PLookup(key);
        if (!pair) return FALSE;
        rKey = pair->key.GetString();
        return TRUE;
    }
};

class AFX_CORE_API CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CString, LPCTSTR>(nBlockSize) {}
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const {
        const CPair* pair = PLookup(key);
        if (!pair) return FALSE;
        rKey = pair->key.GetString();
        return TRUE;
    }
};
