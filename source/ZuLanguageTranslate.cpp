// Translation of dialogs and menus by ZuLanguage: captions, control texts and
// menu items from the current language, misses reported in the entry syntax.
#include "ZuLanguage.h"
#include "ZuAppPref.h"
#include <afxcmn.h>

namespace {

// Shared by every menu translation: the key of the next nested popup and the
// top-level names still missing. A top-level translation resets both.
DWORD s_nextPopupKey = 0;
CString s_missingTopNames;

CString WindowText(HWND hwnd) {
    CString text;
    int n = GetWindowTextLengthW(hwnd);
    if (n > 0) {
        GetWindowTextW(hwnd, text.GetBuffer(n + 1), n + 1);
        text.ReleaseBuffer();
    }
    return text;
}

CString MenuText(HMENU menu, UINT position) {
    CString text;
    int n = GetMenuStringW(menu, position, NULL, 0, MF_BYPOSITION);
    if (n > 0) {
        GetMenuStringW(menu, position, text.GetBuffer(n + 1), n + 1, MF_BYPOSITION);
        text.ReleaseBuffer();
    }
    return text;
}

// The list items of a combo box, joined with line feeds in list order.
CString ComboItems(HWND combo) {
    CString joined;
    int count = (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        int n = (int)SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        CString item;
        if (n > 0) {
            SendMessageW(combo, CB_GETLBTEXT, i, (LPARAM)item.GetBuffer(n + 1));
            item.ReleaseBuffer();
        }
        if (i) joined += L'\n';
        joined += item;
    }
    return joined;
}

void FillCombo(HWND combo, const CString& text) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    int start = 0;
    for (;;) {
        int lf = text.Find(L'\n', start);
        CString piece = lf < 0 ? text.Mid(start) : text.Mid(start, lf - start);
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)piece.GetString());
        if (lf < 0) break;
        start = lf + 1;
    }
}

// Edits, list controls and spin buttons keep the texts the program gives them.
bool KeepsItsText(CWnd* object) {
    return object && (object->IsKindOf(RUNTIME_CLASS(CEdit)) || object->IsKindOf(RUNTIME_CLASS(CListCtrl)) ||
                      object->IsKindOf(RUNTIME_CLASS(CSpinButtonCtrl)));
}

CString ProductName() { return g_pref.GetAppInfo()[AI_PRODUCT_NAME]; }

// The help-about text with the product name: "About..." reads "About <product> ...",
// "About (&A)" reads "About  <product> (&A)".
CString WithProductForAbout(const CString& t) {
    CString product = ProductName();
    int paren = t.Find(L'(');
    CString result;
    if (paren > 0) {
        result.Format(L"%s %s %s", t.Left(paren).GetString(), product.GetString(), t.Mid(paren).GetString());
        return result;
    }
    int dots = t.Find(L"...");
    CString first = dots < 0 ? CString() : t.Left(dots);
    CString rest = dots < 0 ? t : t.Mid(dots);
    result.Format(L"%s %s %s", first.GetString(), product.GetString(), rest.GetString());
    return result;
}

}  // namespace

int ZuLanguage::InitDialogStrings(CDialog* dialog, long templateId) {
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return TRUE;
    HWND hwnd = dialog->GetSafeHwnd();
    const DWORD key = ((DWORD)templateId & 0xFFFF) << 16;
    CString caption = GetDialogString(key);
    if (caption.IsEmpty()) ReportMissingID((int)key, WindowText(hwnd), LST_DIALOG);
    else ::SetWindowTextW(hwnd, caption);

    HWND first = ::GetWindow(hwnd, GW_CHILD);
    for (HWND child = first; child;) {
        CWnd* object = CWnd::FromHandlePermanent(child);
        short id = (short)::GetDlgCtrlID(child);
        if (!KeepsItsText(object) && id >= 1) {
            const DWORD entry = key + ((DWORD)id & 0xFFFF);
            CString text = id <= 99 ? GetString((DWORD)id) : GetDialogString(entry);
            bool combo = object && object->IsKindOf(RUNTIME_CLASS(CComboBox));
            if (text.IsEmpty()) {
                CString shown = combo ? ComboItems(child) : WindowText(child);
                if (!shown.IsEmpty()) ReportMissingID((int)entry, shown, LST_DIALOG);
            } else if (combo) {
                FillCombo(child, text);
            } else {
                ::SetDlgItemTextW(hwnd, id, text);
            }
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
        if (child == first) break;
    }
    return TRUE;
}

int ZuLanguage::TranslateMenu(CMenu* menu, int menuId, int topLevel) {
    HMENU hmenu = menu ? menu->GetSafeHmenu() : NULL;
    if (!hmenu || !::IsMenu(hmenu)) return TRUE;
    if (topLevel) {
        s_nextPopupKey = ((DWORD)menuId & 0xFFFF) << 16;
        s_missingTopNames.Empty();
    }
    // The count is read again before every step: a host's menu may change.
    for (int i = 0; i < ::GetMenuItemCount(hmenu); ++i) {
        UINT id = ::GetMenuItemID(hmenu, i);
        HMENU sub = ::GetSubMenu(hmenu, i);
        if (!sub && id == 0) continue;  // separator
        if (!sub) {
            CString text = topLevel ? GetMainMenuItem((DWORD)menuId, i) : GetSubMenuItem(id);
            if (text.IsEmpty()) {
                ReportMissingID((int)id, MenuText(hmenu, i), LST_MENU);
                continue;
            }
            UINT state = ::GetMenuState(hmenu, i, MF_BYPOSITION);
            if (m_nHelpContentID && id == m_nHelpContentID) {
                CString with;
                with.Format(L"%s %s", ProductName().GetString(), text.GetString());
                text = with;
            } else if (m_nHelpAboutID && id == m_nHelpAboutID) {
                text = WithProductForAbout(text);
            }
            // By position, so that an identifier used twice changes the right item.
            // The grayed and disabled bits come back as they were: a grayed item is
            // disabled too, and must not be enabled by its translation.
            ::ModifyMenuW(hmenu, i, MF_BYPOSITION | MF_STRING, id, text);
            ::EnableMenuItem(hmenu, i, MF_BYPOSITION | (state & (MF_DISABLED | MF_GRAYED)));
            ::CheckMenuItem(hmenu, i, MF_BYPOSITION | ((state & MF_CHECKED) ? MF_CHECKED : MF_UNCHECKED));
            continue;
        }
        DWORD popupKey = s_nextPopupKey;
        CString text;
        if (topLevel) {
            text = GetMainMenuItem((DWORD)menuId, i);
        } else {
            text = GetSubMenuItem(popupKey);
            ++s_nextPopupKey;
        }
        if (text.IsEmpty()) {
            if (topLevel) s_missingTopNames += L"#" + MenuText(hmenu, i);
            else ReportMissingID((int)popupKey, MenuText(hmenu, i), LST_MENU);
        } else {
            UINT state = ::GetMenuState(hmenu, i, MF_BYPOSITION);
            ::ModifyMenuW(hmenu, i, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)sub, text);
            ::EnableMenuItem(hmenu, i, MF_BYPOSITION | (state & (MF_DISABLED | MF_GRAYED)));
        }
        CMenu* subMenu = CMenu::FromHandle(sub);
        TranslateMenu(subMenu, -1, FALSE);
    }
    if (topLevel && !s_missingTopNames.IsEmpty()) ReportMissingID(menuId, s_missingTopNames + L"#", LST_MENU);
    return TRUE;
}
