// The DEVMODE and DEVNAMES blocks behind the printer dialogs (print, page setup): the
// names a DEVNAMES holds, a DC made from the pair, and which blocks a dialog owns.
#pragma once

#include "afxdlgs.h"

namespace afxprint {

// The string at one of DEVNAMES's offsets (wDriverOffset, wDeviceOffset, wOutputOffset);
// empty when there is no block.
CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset);
// A DC for the printer the blocks describe; NULL without a DEVNAMES.
HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
// The settings in the block (moveable memory stays where it is while allocated).
LPDEVMODE DevModeOf(HGLOBAL hDevMode);

// After a system call that may have put a block into the structure (before: the block
// that was there; after: the one there now): a block the system allocated where the
// structure held none, or in place of one the dialog owned, becomes the dialog's.
void NoteNewBlock(HGLOBAL hBefore, HGLOBAL hAfter, HGLOBAL& hOwned);
// Frees the dialog's block if the structure still holds it.
void FreeOwnedBlock(HGLOBAL hInStructure, HGLOBAL& hOwned);

// Runs call() (PrintDlg, PageSetupDlg) and notes the blocks it allocated for the dialog.
template <class Call>
BOOL CallNotingNewBlocks(const HGLOBAL& hDevMode, const HGLOBAL& hDevNames, HGLOBAL& hOwnedDevMode,
                         HGLOBAL& hOwnedDevNames, Call call) {
    HGLOBAL hDevModeBefore = hDevMode, hDevNamesBefore = hDevNames;
    BOOL bResult = call();
    NoteNewBlock(hDevModeBefore, hDevMode, hOwnedDevMode);
    NoteNewBlock(hDevNamesBefore, hDevNames, hOwnedDevNames);
    return bResult;
}

}  // namespace afxprint
