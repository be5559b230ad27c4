// Collection templates of the base layer: CArray, CList and CMap with the helpers
// hosts customise (HashKey, CompareElements), and the typed pointer wrappers.
#pragma once

#include "afx.h"
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// An index outside the array, a null POSITION, or the head or tail of an empty list
// throws a CInvalidArgException* (the caller gets a failure it can catch instead of
// a read through a stray pointer).

// --- helpers a host may specialise ---

template <class ARG_KEY>
AFX_INLINE UINT AFXAPI HashKey(ARG_KEY key) {
    return (UINT)(((DWORD_PTR)key) >> 4);
}

template <>
AFX_INLINE UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key) {
    UINT nHash = 0;
    if (key) while (*key) nHash = (nHash << 5) + nHash + (UINT)*key++;
    return nHash;
}

template <>
AFX_INLINE UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) {
    UINT nHash = 0;
    if (key) while (*key) nHash = (nHash << 5) + nHash + (UINT)(BYTE)*key++;
    return nHash;
}

template <>
AFX_INLINE UINT AFXAPI HashKey<const CStringW&>(const CStringW& key) { return HashKey<LPCWSTR>(key.GetString()); }
template <>
AFX_INLINE UINT AFXAPI HashKey<const CStringA&>(const CStringA& key) { return HashKey<LPCSTR>(key.GetString()); }
template <>
AFX_INLINE UINT AFXAPI HashKey<CStringW>(CStringW key) { return HashKey<LPCWSTR>(key.GetString()); }
template <>
AFX_INLINE UINT AFXAPI HashKey<CStringA>(CStringA key) { return HashKey<LPCSTR>(key.GetString()); }

namespace afx_detail {
template <class T, class = void>
struct HasArchiveOperators : std::false_type {};
template <class T>
struct HasArchiveOperators<T, std::void_t<decltype(std::declval<CArchive&>() << std::declval<const T&>()),
                                          decltype(std::declval<CArchive&>() >> std::declval<T&>())>>
    : std::true_type {};
}  // namespace afx_detail

// Reads or writes nCount elements for the collections' Serialize. Plain data goes
// byte for byte; a type with archive operators (CString) goes through them. A host
// specialises it for its own types (template <> void AFXAPI SerializeElements<T>...);
// a type that is neither throws CNotSupportedException* rather than write addresses.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    if (nCount <= 0) return;
    if (!pElements) AfxThrowInvalidArgException();
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        const size_t kMaxChunk = INT_MAX / sizeof(TYPE);
        for (size_t left = (size_t)nCount; left > 0;) {
            size_t n = (std::min)(left, kMaxChunk);
            UINT bytes = (UINT)(n * sizeof(TYPE));
            if (ar.IsStoring()) {
                ar.Write(pElements, bytes);
            } else if (ar.Read(pElements, bytes) != bytes) {
                AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
            }
            pElements += n;
            left -= n;
        }
    } else if constexpr (afx_detail::HasArchiveOperators<TYPE>::value) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) ar << pElements[i];
            else ar >> pElements[i];
        }
    } else {
        (void)ar;
        AfxThrowNotSupportedException();
    }
}

template <class TYPE, class ARG_TYPE>
AFX_INLINE BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
    return *pElement1 == *pElement2;
}

// --- CArray ---

// A growable array of TYPE, passed in as ARG_TYPE. Elements are real objects:
// they are constructed, copied and destroyed, never moved as raw bytes.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    CArray() = default;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }

    // New elements are value-initialised (0 for numbers and pointers). nGrowBy
    // only hints how much room to add when the array grows; -1 keeps the hint.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) AfxThrowInvalidArgException();
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            std::vector<TYPE>().swap(m_data);
            return;
        }
        if ((size_t)nNewSize > m_data.capacity() && m_nGrowBy > 0) {
            m_data.reserve((std::max)((size_t)nNewSize, m_data.size() + (size_t)m_nGrowBy));
        }
        m_data.resize((size_t)nNewSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) {
        size_t i = Checked(nIndex);
        TYPE copy(newElement);  // newElement may refer to an element of this array
        m_data[i] = std::move(copy);
    }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const { return m_data.empty() ? NULL : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? NULL : m_data.data(); }

    // Sets the element, growing the array to hold it first.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        if (nIndex < 0) AfxThrowInvalidArgException();
        TYPE copy(newElement);
        if ((size_t)nIndex >= m_data.size()) SetSize(nIndex + 1);
        m_data[(size_t)nIndex] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement) {
        TYPE copy(newElement);
        Grow(1);
        m_data.push_back(std::move(copy));
        return GetUpperBound();
    }
    // Adds the elements of src at the end; returns the index of the first one.
    INT_PTR Append(const CArray& src) {
        INT_PTR first = GetSize();
        std::vector<TYPE> copy(src.m_data);  // src may be this array
        Grow(copy.size());
        for (auto& e : copy) m_data.push_back(std::move(e));
        return first;
    }
    void Copy(const CArray& src) {
        if (&src != this) m_data = src.m_data;
    }

    // The count (WriteCount), then the elements in order (SerializeElements). Loading
    // makes the array exactly as long as the count.
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD_PTR)GetSize());
            SerializeElements<TYPE>(ar, GetData(), GetSize());
        } else {
            LoadElements(ar.ReadCount(), [&ar](TYPE* pElements, INT_PTR nCount) {
                SerializeElements<TYPE>(ar, pElements, nCount);
            });
        }
    }

    // Inserts nCount copies before nIndex; an index past the end grows the array
    // with value-initialised elements up to it.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
        if (nCount == 0) return;
        TYPE copy(newElement);
        if ((size_t)nIndex > m_data.size()) SetSize(nIndex);
        Grow((size_t)nCount);
        m_data.insert(m_data.begin() + nIndex, (size_t)nCount, copy);
    }
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
        if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
        if (pNewArray->IsEmpty()) return;
        std::vector<TYPE> copy(pNewArray->m_data);
        if ((size_t)nStartIndex > m_data.size()) SetSize(nStartIndex);
        Grow(copy.size());
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    // Removes nCount elements from nIndex on; the range must lie inside the array.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nIndex > GetSize() || nCount > GetSize() - nIndex) {
            AfxThrowInvalidArgException();
        }
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

protected:
    // Sizes the array to nCount and has readRange(first, count) fill it. The array
    // grows in steps as elements arrive, so a damaged count runs into the end of the
    // data before it costs more memory than the data itself.
    template <class ReadRange>
    void LoadElements(DWORD_PTR nCount, ReadRange readRange) {
        if (nCount < (DWORD_PTR)GetSize()) SetSize((INT_PTR)nCount);
        size_t step = (std::max)((size_t)1, (size_t)(64 * 1024) / sizeof(TYPE));
        for (size_t done = 0; done < nCount;) {
            size_t n = (std::min)(step, (size_t)(nCount - done));
            if ((size_t)GetSize() < done + n) SetSize((INT_PTR)(done + n));
            readRange(m_data.data() + done, (INT_PTR)n);
            done += n;
            step = (std::max)(step, done);
        }
    }

private:
    size_t Checked(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
        return (size_t)nIndex;
    }
    void Grow(size_t extra) {
        size_t needed = m_data.size() + extra;
        if (needed > m_data.capacity() && m_nGrowBy > 0) {
            m_data.reserve((std::max)(needed, m_data.capacity() + (size_t)m_nGrowBy));
        }
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;  // 0: let the vector choose
};

// --- CList ---

// A doubly linked list. A POSITION is the element's node: it stays valid until
// that element itself is removed, whatever happens to the others.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
        explicit CNode(ARG_TYPE value) : pNext(NULL), pPrev(NULL), data(value) {}
    };

public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead() {
        CNode* node = NonEmpty(m_pNodeHead);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }
    TYPE RemoveTail() {
        CNode* node = NonEmpty(m_pNodeTail);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(NULL, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(NULL, newElement); }
    // Adds the elements of the other list, in their order, before the head or after
    // the tail. The list may be this one.
    void AddHead(CList* pNewList) {
        if (!pNewList) AfxThrowInvalidArgException();
        INT_PTR n = pNewList->m_nCount;
        CNode* node = pNewList->m_pNodeTail;
        for (INT_PTR i = 0; i < n; ++i, node = node->pPrev) AddHead(node->data);
    }
    void AddTail(CList* pNewList) {
        if (!pNewList) AfxThrowInvalidArgException();
        INT_PTR n = pNewList->m_nCount;
        CNode* node = pNewList->m_pNodeHead;
        for (INT_PTR i = 0; i < n; ++i, node = node->pNext) AddTail(node->data);
    }

    void RemoveAll() {
        for (CNode* node = m_pNodeHead; node;) {
            CNode* next = node->pNext;
            delete node;
            node = next;
        }
        m_pNodeHead = m_pNodeTail = NULL;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // The element at rPosition; rPosition moves on to the next (NULL after the tail).
    TYPE& GetNext(POSITION& rPosition) {
        CNode* node = NodeAt(rPosition);
        rPosition = (POSITION)node->pNext;
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        CNode* node = NodeAt(rPosition);
        rPosition = (POSITION)node->pNext;
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        CNode* node = NodeAt(rPosition);
        rPosition = (POSITION)node->pPrev;
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        CNode* node = NodeAt(rPosition);
        rPosition = (POSITION)node->pPrev;
        return node->data;
    }

    TYPE& GetAt(POSITION position) { return NodeAt(position)->data; }
    const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) {
        CNode* node = NodeAt(pos);
        TYPE copy(newElement);
        node->data = std::move(copy);
    }
    void RemoveAt(POSITION position) { Unlink(NodeAt(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        CNode* at = (CNode*)position;
        CNode* node = new CNode(newElement);
        node->pNext = at ? at : m_pNodeHead;
        node->pPrev = node->pNext ? node->pNext->pPrev : NULL;
        Link(node);
        return (POSITION)node;
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        CNode* at = (CNode*)position;
        CNode* node = new CNode(newElement);
        node->pPrev = at ? at : m_pNodeTail;
        node->pNext = node->pPrev ? node->pPrev->pNext : NULL;
        Link(node);
        return (POSITION)node;
    }

    // The first element equal to searchValue after startAfter (from the head when
    // NULL), or NULL.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const {
        CNode* node = startAfter ? ((CNode*)startAfter)->pNext : m_pNodeHead;
        for (; node; node = node->pNext) {
            if (CompareElements<TYPE>(&node->data, &searchValue)) return (POSITION)node;
        }
        return NULL;
    }
    // The count (WriteCount), then the elements from the head. Loading adds them at
    // the tail.
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (CNode* node = m_pNodeHead; node; node = node->pNext) SerializeElements<TYPE>(ar, &node->data, 1);
        } else {
            for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
                TYPE element{};
                SerializeElements<TYPE>(ar, &element, 1);
                AddTail(element);
            }
        }
    }

    // The position of the element with that index from the head, or NULL.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return NULL;
        CNode* node = m_pNodeHead;
        while (nIndex--) node = node->pNext;
        return (POSITION)node;
    }

private:
    CNode* NonEmpty(CNode* end) const {
        if (!end) AfxThrowInvalidArgException();
        return end;
    }
    static CNode* NodeAt(POSITION position) {
        if (!position) AfxThrowInvalidArgException();
        return (CNode*)position;
    }
    void Link(CNode* node) {
        if (node->pPrev) node->pPrev->pNext = node; else m_pNodeHead = node;
        if (node->pNext) node->pNext->pPrev = node; else m_pNodeTail = node;
        ++m_nCount;
    }
    void Unlink(CNode* node) {
        if (node->pPrev) node->pPrev->pNext = node->pNext; else m_pNodeHead = node->pNext;
        if (node->pNext) node->pNext->pPrev = node->pPrev; else m_pNodeTail = node->pPrev;
        --m_nCount;
        delete node;
    }

    CNode* m_pNodeHead = NULL;
    CNode* m_pNodeTail = NULL;
    INT_PTR m_nCount = 0;
};

// --- CMap ---

// GetStartPosition answers this before the first element of a walk.
#ifndef BEFORE_START_POSITION
#define BEFORE_START_POSITION ((POSITION)-1L)
#endif

// A hash map. Walks visit every element once:
//     POSITION pos = map.GetStartPosition();
//     while (pos) { map.GetNextAssoc(pos, key, value); ... }
// and the element just returned may be removed during the walk (the position
// already points past it). The table starts with 17 buckets (InitHashTable sets
// another size) and grows when it holds more than twice as many elements as buckets.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    struct CPair {
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    struct CAssoc : CPair {
        CAssoc* pNext = NULL;
        UINT nHashValue = 0;
        explicit CAssoc(ARG_KEY keyval) : CPair(keyval) {}
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        CAssoc* assoc = Find(key);
        if (!assoc) return FALSE;
        rValue = assoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }

    // The value of the key, added (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key) {
        CAssoc* assoc = Find(key);
        return assoc ? assoc->value : Insert(key)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) {
        VALUE copy(newValue);
        (*this)[key] = std::move(copy);
    }
    BOOL RemoveKey(ARG_KEY key) {
        if (!m_pHashTable) return FALSE;
        UINT hash = HashKey<ARG_KEY>(key);
        for (CAssoc** link = &m_pHashTable[hash % m_nHashTableSize]; *link; link = &(*link)->pNext) {
            CAssoc* assoc = *link;
            if (assoc->nHashValue == hash && CompareElements<KEY>(&assoc->key, &key)) {
                *link = assoc->pNext;
                delete assoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                for (CAssoc* assoc = m_pHashTable[i]; assoc;) {
                    CAssoc* next = assoc->pNext;
                    delete assoc;
                    assoc = next;
                }
            }
            delete[] m_pHashTable;
        }
        m_pHashTable = NULL;
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        CAssoc* assoc = Resolve(rNextPosition);
        rKey = assoc->key;
        rValue = assoc->value;
        rNextPosition = (POSITION)Following(assoc);
    }
    const CPair* PGetFirstAssoc() const { return First(); }
    CPair* PGetFirstAssoc() { return First(); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return Following((CAssoc*)pAssoc); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return Following((CAssoc*)pAssoc); }

    // The count (WriteCount), then each key followed by its value. Loading sets them
    // in the map (SetAt).
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (CAssoc* assoc = First(); assoc; assoc = Following(assoc)) {
                SerializeElements<KEY>(ar, const_cast<KEY*>(&assoc->key), 1);
                SerializeElements<VALUE>(ar, &assoc->value, 1);
            }
        } else {
            for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
                KEY key{};
                VALUE value{};
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
                SetAt(key, value);
            }
        }
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Chooses the number of buckets; elements already present are kept.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        if (hashSize == 0) return;
        if (m_pHashTable || bAllocNow) Rehash(hashSize);
        else m_nHashTableSize = hashSize;
    }

private:
    CAssoc* Find(ARG_KEY key) const {
        if (!m_pHashTable) return NULL;
        UINT hash = HashKey<ARG_KEY>(key);
        for (CAssoc* assoc = m_pHashTable[hash % m_nHashTableSize]; assoc; assoc = assoc->pNext) {
            if (assoc->nHashValue == hash && CompareElements<KEY>(&assoc->key, &key)) return assoc;
        }
        return NULL;
    }
    CAssoc* Insert(ARG_KEY key) {
        if (!m_pHashTable) Rehash(m_nHashTableSize);
        else if ((UINT)m_nCount >= 2 * m_nHashTableSize && m_nHashTableSize < 0x7FFFFFFF / 2) Rehash(2 * m_nHashTableSize + 1);
        CAssoc* assoc = new CAssoc(key);
        assoc->nHashValue = HashKey<ARG_KEY>(key);
        CAssoc*& bucket = m_pHashTable[assoc->nHashValue % m_nHashTableSize];
        assoc->pNext = bucket;
        bucket = assoc;
        ++m_nCount;
        return assoc;
    }
    void Rehash(UINT size) {
        CAssoc** table = new CAssoc*[size]();
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                for (CAssoc* assoc = m_pHashTable[i]; assoc;) {
                    CAssoc* next = assoc->pNext;
                    assoc->pNext = table[assoc->nHashValue % size];
                    table[assoc->nHashValue % size] = assoc;
                    assoc = next;
                }
            }
            delete[] m_pHashTable;
        }
        m_pHashTable = table;
        m_nHashTableSize = size;
    }
    CAssoc* First() const {
        if (!m_pHashTable) return NULL;
        for (UINT i = 0; i < m_nHashTableSize; ++i) {
            if (m_pHashTable[i]) return m_pHashTable[i];
        }
        return NULL;
    }
    CAssoc* Following(CAssoc* assoc) const {
        if (!assoc) return NULL;
        if (assoc->pNext) return assoc->pNext;
        for (UINT i = assoc->nHashValue % m_nHashTableSize + 1; i < m_nHashTableSize; ++i) {
            if (m_pHashTable[i]) return m_pHashTable[i];
        }
        return NULL;
    }
    CAssoc* Resolve(POSITION position) const {
        CAssoc* assoc = position == BEFORE_START_POSITION ? First() : (CAssoc*)position;
        if (!assoc) AfxThrowInvalidArgException();
        return assoc;
    }

    CAssoc** m_pHashTable = NULL;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// --- typed pointer wrappers ---

// An array of TYPE pointers over CObArray or CPtrArray.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

// A list of TYPE pointers over CObList or CPtrList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE& GetAt(POSITION rPosition) { return (TYPE&)BASE_CLASS::GetAt(rPosition); }
    TYPE GetAt(POSITION rPosition) const { return (TYPE)BASE_CLASS::GetAt(rPosition); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

// A map with TYPE values (and KEY keys) over one of the pointer or string maps.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const {
        typename BASE_CLASS::BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value)) return FALSE;
        rValue = (VALUE)value;
        return TRUE;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
        typename BASE_CLASS::BASE_KEY key;
        typename BASE_CLASS::BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};

// The non-template collections (CObList, CStringArray, CMapPtrToPtr, ...), which
// the typed wrappers build on.
#include "afxcoll.h"
