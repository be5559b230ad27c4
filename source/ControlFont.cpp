// Private font copies of the skinned controls.
#include "ControlFont.h"
#include "GlobalHelper.h"

// Copies a font through its LOGFONT, so that the control's copy can outlive the source, and
// prefers that copy when a font to draw with is wanted.
void CopyControlFont(CFont*& own, CFont* source) {
    if (!source || !source->GetSafeHandle()) {
        delete own;
        own = NULL;
        return;
    }
    LOGFONT lf;
    if (!source->GetLogFont(&lf)) return;
    if (!own) own = new CFont;
    own->DeleteObject();
    own->CreateFontIndirect(&lf);
}

CFont* ControlFontEx(CFont* own, HWND control) {
    if (own && own->GetSafeHandle()) return own;
    return GlobalHelper::GetControlFont(control);
}
