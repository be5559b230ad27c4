// XLISTCTRLDATA: the record of one cell of ZuListCtrl; the records of a row form one
// array (element k is column k) that remembers its own length.
#pragma once

#include "OrvaleDefs.h"

class CTreeItem;

struct ORVALE_API XLISTCTRLDATA {
    XLISTCTRLDATA();

    BOOL bEnabled;             // row enabled (element 0 only)
    BOOL bBold;
    int nImage;                // small image list index, -1 none
    CString strToolTip;
    BOOL bTextTruncated;       // set by every text draw
    BOOL bCombo;
    BOOL bComboIsClicked;
    CStringArray* psa;         // combo choices, borrowed: the host keeps them alive
    int nComboListHeight;      // drop-down height in rows
    int nInitialComboSel;
    BOOL bEdit;
    COLORREF crText;
    COLORREF crBackground;
    BOOL bShowProgress;
    int nProgressPercent;      // 0 to 100
    CString strProgressMessage;  // one integer conversion and "%%"; anything else is shown as it stands
    BOOL bShowProgressMessage;
    int nCheckedState;         // -1 none, 0 unchecked, 1 checked
    CTreeItem* pTreeItem;      // the node shown in this cell (tree column only), not owned
    DWORD_PTR dwItemData;      // host data of the row (element 0 only)
    BOOL bCheckBoxEnabled;

    // A row's array of nCount default records (null when nCount < 1 or out of memory),
    // its length, and its release (null is ignored).
    static XLISTCTRLDATA* NewArray(int nCount);
    static int GetArrayCount(const XLISTCTRLDATA* pArray);
    static void DeleteArray(XLISTCTRLDATA* pArray);

    // Seam: the raw memory of every array comes from and goes back to these two
    // (operator new / operator delete by default), so a test can count the blocks.
    static void* (*s_pfnAllocate)(size_t nBytes);
    static void (*s_pfnRelease)(void* pBlock);
};
