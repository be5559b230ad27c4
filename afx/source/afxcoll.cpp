// Run-time classes of the non-template collections; everything else is inline.
#include "afxcoll.h"

// Registers the run-time classes of the collections and stores those that hold objects in an
// archive. Both directions use one format, a count followed by that many elements, so the storing
// and loading halves of each Serialize must change together. The two object maps share a template,
// and each Serialize calls the CObject version first.
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

// --- the collections of objects ---

void CObList::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetCount());
        for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
        return;
    }
    // Loaded objects are appended in their stored order; elements already in the list stay in
    // front of them.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        CObject* pOb;
        ar >> pOb;
        AddTail(pOb);
    }
}

void CObArray::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
        return;
    }
    LoadElements(ar.ReadCount(), [&ar](CObject** pElements, INT_PTR nCount) {
        // Fills the run of elements it is handed, reading in the same index order in which they
        // were stored.
        for (INT_PTR i = 0; i < nCount; ++i) ar >> pElements[i];
    });
}

namespace {

template <class Map, class Key>
void SerializeObjectMap(Map& map, CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)map.GetCount());
        for (const typename Map::CPair* pair = map.PGetFirstAssoc(); pair; pair = map.PGetNextAssoc(pair)) {
            // The cast makes the key go out as the same type that the loading half reads back; a
            // different width would shift everything after it.
            ar << (Key)pair->key << pair->value;
        }
        return;
    }
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        Key key;
        CObject* pOb;
        ar >> key >> pOb;
        // Entries are added to what the map already holds, and an equal key has its value
        // replaced. The stored order does not matter, as each value travels with its key.
        map.SetAt(key, pOb);
    }
}

}  // namespace

void CMapWordToOb::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    SerializeObjectMap<CMapWordToOb, WORD>(*this, ar);
}

void CMapStringToOb::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    SerializeObjectMap<CMapStringToOb, CString>(*this, ar);
}
