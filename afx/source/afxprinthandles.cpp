// The DEVMODE and DEVNAMES helpers the printer dialogs share.
#include "afxprinthandles_.h"

namespace afxprint {

// The offsets count characters from the start of the block, hence the cast to LPCWSTR before
// adding. The text is copied into a CString before the block is unlocked.
CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset) {
    if (!hDevNames) return CString();
    const DEVNAMES* pNames = (const DEVNAMES*)::GlobalLock(hDevNames);
    if (!pNames) return CString();
    CString name((LPCWSTR)pNames + pNames->*pOffset);
    ::GlobalUnlock(hDevNames);
    return name;
}

HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode) {
    if (!hDevNames) return NULL;
    const DEVNAMES* pNames = (const DEVNAMES*)::GlobalLock(hDevNames);
    if (!pNames) return NULL;
    const DEVMODEW* pMode = hDevMode ? (const DEVMODEW*)::GlobalLock(hDevMode) : NULL;
    LPCWSTR base = (LPCWSTR)pNames;
    // Both blocks stay locked until the DC exists, because the names and settings point into them.
    // Without a DEVMODE the driver uses its defaults.
    HDC hDC = ::CreateDCW(base + pNames->wDriverOffset, base + pNames->wDeviceOffset, NULL, pMode);
    if (pMode) ::GlobalUnlock(hDevMode);
    ::GlobalUnlock(hDevNames);
    return hDC;
}

LPDEVMODE DevModeOf(HGLOBAL hDevMode) {
    if (!hDevMode) return NULL;
    LPDEVMODE pMode = (LPDEVMODE)::GlobalLock(hDevMode);
    ::GlobalUnlock(hDevMode);
    return pMode;
}

void NoteNewBlock(HGLOBAL hBefore, HGLOBAL hAfter, HGLOBAL& hOwned) {
    if (hAfter == hBefore) return;
    // A block that replaces one supplied by the caller is not claimed, so hOwned keeps its value.
    if (!hBefore || hBefore == hOwned) hOwned = hAfter;
}

void FreeOwnedBlock(HGLOBAL hInStructure, HGLOBAL& hOwned) {
    // Clearing hOwned afterwards makes a second call harmless.
    if (hOwned && hOwned == hInStructure) ::GlobalFree(hOwned);
    hOwned = NULL;
}

}  // namespace afxprint
