// XLISTCTRLDATA: cell records and the row arrays that remember their length.
#include "XLISTCTRLDATA.h"
#include <cstddef>
#include <new>

namespace {

// Builds and frees arrays of cell records whose length is stored in a header just before the first
// record, so a bare record pointer is enough to find the count again. Memory comes through a
// replaceable pair of function pointers, and a block must go back through the release function
// that matches its allocator. NULL stands for an empty array throughout.
void* DefaultAllocate(size_t nBytes) { return ::operator new(nBytes, std::nothrow); }
void DefaultRelease(void* pBlock) { ::operator delete(pBlock); }

// The block starts with its length, padded so the records keep their alignment.
struct ArrayHeader {
    alignas(std::max_align_t) INT_PTR nCount;
};

// Valid only for the pointer NewArray returned; a pointer to a later record would land inside its
// neighbour.
ArrayHeader* HeaderOf(const XLISTCTRLDATA* pArray) {
    return reinterpret_cast<ArrayHeader*>(reinterpret_cast<BYTE*>(const_cast<XLISTCTRLDATA*>(pArray)) -
                                          sizeof(ArrayHeader));
}

}  // namespace

void* (*XLISTCTRLDATA::s_pfnAllocate)(size_t) = DefaultAllocate;
void (*XLISTCTRLDATA::s_pfnRelease)(void*) = DefaultRelease;

// The colours are the system colours at the moment of construction and don't follow a later change
// of them.
XLISTCTRLDATA::XLISTCTRLDATA()
    : bEnabled(TRUE),
      bBold(FALSE),
      nImage(-1),
      bTextTruncated(FALSE),
      bCombo(FALSE),
      bComboIsClicked(FALSE),
      psa(NULL),
      nComboListHeight(10),
      nInitialComboSel(0),
      bEdit(FALSE),
      crText(::GetSysColor(COLOR_WINDOWTEXT)),
      crBackground(::GetSysColor(COLOR_WINDOW)),
      bShowProgress(FALSE),
      nProgressPercent(0),
      bShowProgressMessage(TRUE),
      nCheckedState(-1),
      pTreeItem(NULL),
      dwItemData(0),
      bCheckBoxEnabled(TRUE) {}

XLISTCTRLDATA* XLISTCTRLDATA::NewArray(int nCount) {
    if (nCount < 1) return NULL;
    void* block = s_pfnAllocate(sizeof(ArrayHeader) + sizeof(XLISTCTRLDATA) * (size_t)nCount);
    if (!block) return NULL;
    ArrayHeader* header = static_cast<ArrayHeader*>(block);
    header->nCount = nCount;
    XLISTCTRLDATA* records = reinterpret_cast<XLISTCTRLDATA*>(header + 1);
    for (int i = 0; i < nCount; ++i) new (&records[i]) XLISTCTRLDATA();
    return records;
}

int XLISTCTRLDATA::GetArrayCount(const XLISTCTRLDATA* pArray) {
    return pArray ? (int)HeaderOf(pArray)->nCount : 0;
}

void XLISTCTRLDATA::DeleteArray(XLISTCTRLDATA* pArray) {
    if (!pArray) return;
    ArrayHeader* header = HeaderOf(pArray);
    // The count lives in the same block, so the records are destroyed before it is released.
    for (INT_PTR i = 0; i < header->nCount; ++i) pArray[i].~XLISTCTRLDATA();
    s_pfnRelease(header);
}
