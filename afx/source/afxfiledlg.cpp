// CFileDialog: Open and Save As through the system's dialog, and the pieces of the
// chosen paths.
#include "afxdlgs.h"
#include <shlwapi.h>
#include <string>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// "Text|*.txt|All|*.*||" as the system wants it: NUL-separated, two NULs at the end
// (a filter without the closing "||" gets them too).
CString SystemFilter(LPCTSTR lpszFilter) {
    std::wstring filter(lpszFilter);
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    while (filter.size() < 2 || filter[filter.size() - 1] != L'\0' || filter[filter.size() - 2] != L'\0')
        filter.push_back(L'\0');
    return CString(filter.data(), (int)filter.size());
}

// The folder the names of a multiple selection are relative to, with its separator.
CString WithSeparator(CString folder) {
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/')
        folder += L'\\';
    return folder;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_bPickFoldersMode(FALSE) {
    memset(&m_ofn, 0, sizeof m_ofn);
    m_szFileName[0] = L'\0';
    m_szFileTitle[0] = L'\0';
    m_ofn.lStructSize = dwSize && dwSize <= sizeof(OPENFILENAME) ? dwSize : sizeof(OPENFILENAME);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle / sizeof m_szFileTitle[0];
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    m_ofn.lpfnHook = (LPOFNHOOKPROC)HookProc;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName) ::lstrcpynW(m_szFileName, lpszFileName, _MAX_PATH);
    if (lpszFilter) {
        m_strFilter = SystemFilter(lpszFilter);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

BOOL CFileDialog::RunOpenOrSave(CCommonDialog* pThis, HWND hWndOwner) {
    CFileDialog* pDlg = static_cast<CFileDialog*>(pThis);
    pDlg->m_ofn.hwndOwner = hWndOwner;
    return pDlg->m_bOpenFileDialog ? ::GetOpenFileNameW(&pDlg->m_ofn) : ::GetSaveFileNameW(&pDlg->m_ofn);
}

INT_PTR CFileDialog::DoModal() {
    // Clear what follows the initial name, so that the NUL-separated list of a multiple
    // selection is read back from a clean buffer.
    if (m_ofn.lpstrFile && m_ofn.nMaxFile) {
        size_t used = wcsnlen(m_ofn.lpstrFile, m_ofn.nMaxFile - 1);
        memset(m_ofn.lpstrFile + used, 0, (m_ofn.nMaxFile - used) * sizeof(TCHAR));
    }
    return RunSystemDialog(RunOpenOrSave, (m_ofn.Flags & OFN_EXPLORER) != 0) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    if (m_hWnd && (m_ofn.Flags & OFN_EXPLORER)) {
        wchar_t path[MAX_PATH * 4] = L"";
        if (::SendMessageW(m_hWnd, CDM_GETFILEPATH, MAX_PATH * 4, (LPARAM)path) > 0) return path;
    }
    return m_ofn.lpstrFile ? m_ofn.lpstrFile : L"";
}

CString CFileDialog::GetFileName() const {
    if (m_hWnd && (m_ofn.Flags & OFN_EXPLORER)) {
        wchar_t spec[MAX_PATH * 4] = L"";
        if (::SendMessageW(m_hWnd, CDM_GETSPEC, MAX_PATH * 4, (LPARAM)spec) > 0) return spec;
    }
    if (!m_ofn.lpstrFile) return CString();
    CString path = GetPathName();
    return m_ofn.nFileOffset ? CString(m_ofn.lpstrFile + m_ofn.nFileOffset) : CString(::PathFindFileNameW(path));
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    if (m_bPickFoldersMode) {
        POSITION pos = GetStartPosition();
        return pos ? GetNextPathName(pos) : CString();
    }
    if (m_hWnd && (m_ofn.Flags & OFN_EXPLORER)) {
        wchar_t folder[MAX_PATH * 4] = L"";
        if (::SendMessageW(m_hWnd, CDM_GETFOLDERPATH, MAX_PATH * 4, (LPARAM)folder) > 0) return folder;
    }
    if (!m_ofn.lpstrFile || !m_ofn.nFileOffset) return CString();
    // A multiple selection ends the folder with a NUL, a single file with a separator.
    CString folder(m_ofn.lpstrFile, (int)wcsnlen(m_ofn.lpstrFile, m_ofn.nFileOffset));
    if (folder.GetLength() > 3 && (folder.Right(1) == L"\\" || folder.Right(1) == L"/")) folder.Truncate(folder.GetLength() - 1);
    return folder;
}

POSITION CFileDialog::GetStartPosition() const {
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? (POSITION)m_ofn.lpstrFile : NULL;
}

// Explorer style: "folder\0name1\0name2\0\0", or a single full path; the older style
// separates the folder and the names with spaces. A name may be a full path itself.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
    const bool bExplorer = (m_ofn.Flags & OFN_EXPLORER) != 0;
    const wchar_t delimiter = bExplorer ? L'\0' : L' ';
    const wchar_t* p = (const wchar_t*)pos;
    const wchar_t* buffer = m_ofn.lpstrFile;
    if (!p) return CString();
    if (p == buffer) {
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
            pos = NULL;
            return buffer;
        }
        while (*p && *p != delimiter) ++p;
        if (*p) ++p;
        else if (bExplorer) ++p;
        if (!*p) {  // one file: the buffer holds its full path
            pos = NULL;
            return buffer;
        }
    }
    const wchar_t* name = p;
    while (*p && *p != delimiter) ++p;
    CString strName(name, (int)(p - name));
    if (*p) ++p;
    else if (bExplorer) ++p;
    pos = *p ? (POSITION)p : NULL;
    if (!::PathIsRelativeW(strName)) return strName;
    const wchar_t* folderEnd = buffer;
    while (*folderEnd && *folderEnd != delimiter) ++folderEnd;
    return WithSeparator(CString(buffer, (int)(folderEnd - buffer))) + strName;
}
