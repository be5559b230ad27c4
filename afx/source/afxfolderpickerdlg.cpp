// CFolderPickerDialog: folders chosen through the system's item dialog in its folder
// mode, or through the older folder browser where there is no item dialog.
#include "afxdlgs.h"
#include <shlobj.h>
#include <shobjidl.h>
#include <shlwapi.h>

// Lets the user pick one or more folders and leaves the answer in the m_ofn of the CFileDialog
// base, laid out as that class's path readers expect. DoModal asks a creation function for the
// item dialog and turns to the folder browser when none comes back. Both ways end in StoreResults,
// which fills the buffer that GetStartPosition and GetNextPathName walk. A result that cannot be
// stored is reported as a cancel.
IMPLEMENT_DYNAMIC(CFolderPickerDialog, CFileDialog)

namespace {

HRESULT AFXAPI CreateSystemFileOpenDialog(IFileOpenDialog** ppDialog) {
    return ::CoCreateInstance(CLSID_FileOpenDialog, NULL, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog, (void**)ppDialog);
}

// Starts COM on the thread for the scope of a call when the caller has not (a thread
// that runs COM in another apartment is left as it is).
class CComScope {
public:
    CComScope() : m_hr(::CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)) {}
    ~CComScope() {
        // S_FALSE, for COM already started in the same mode, is a success too and needs its
        // matching uninitialize; a failed start must not be balanced.
        if (SUCCEEDED(m_hr)) ::CoUninitialize();
    }

private:
    HRESULT m_hr;
};

// Gives an empty string for an item without a file system path, which ShowItemDialog then skips.
CString FileSystemPath(IShellItem* pItem) {
    CString path;
    PWSTR pszPath = NULL;
    if (SUCCEEDED(pItem->GetDisplayName(SIGDN_FILESYSPATH, &pszPath))) {
        path = pszPath;
        ::CoTaskMemFree(pszPath);
    }
    return path;
}

FILEOPENDIALOGOPTIONS ItemDialogOptions(FILEOPENDIALOGOPTIONS options, DWORD ofnFlags) {
    options |= FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM;
    static const struct {
        DWORD ofn;
        FILEOPENDIALOGOPTIONS fos;
    } kFlags[] = {
        {OFN_ALLOWMULTISELECT, FOS_ALLOWMULTISELECT},
        {OFN_NOCHANGEDIR, FOS_NOCHANGEDIR},
        {OFN_DONTADDTORECENT, FOS_DONTADDTORECENT},
        {OFN_FORCESHOWHIDDEN, FOS_FORCESHOWHIDDEN},
        {OFN_NODEREFERENCELINKS, FOS_NODEREFERENCELINKS},
    };
    for (const auto& flag : kFlags)
        if (ofnFlags & flag.ofn) options |= flag.fos;
    return options;
}

// The folder browser opens on the initial folder (lpData) once it is ready.
int CALLBACK BrowseCallback(HWND hWnd, UINT message, LPARAM, LPARAM lpData) {
    // TRUE tells the browser that lpData is a path string and not an item list.
    if (message == BFFM_INITIALIZED && lpData && *(LPCWSTR)lpData)
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, lpData);
    return 0;
}

// The cut only shortens the text, so it can be done in place: "C:\a\b" gives "C:\a", while "C:\a"
// gives "C:\" with its separator kept.
CString ParentFolder(const CString& path) {
    CString parent(path);
    ::PathRemoveFileSpecW(parent.GetBuffer(parent.GetLength() + 1));
    parent.ReleaseBuffer();
    return parent;
}

}  // namespace

HRESULT (AFXAPI* CFolderPickerDialog::s_pfnCreateFileOpenDialog)(IFileOpenDialog** ppDialog) = CreateSystemFileOpenDialog;

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd, DWORD dwSize,
                                         BOOL bVistaStyle)
    : CFileDialog(TRUE, NULL, NULL, dwFlags, NULL, pParentWnd, dwSize, bVistaStyle) {
    // Makes GetFolderPath return the first chosen folder itself instead of the folder that
    // contains it.
    m_bPickFoldersMode = TRUE;
    if (lpszFolder) m_strInitialFolder = lpszFolder;
}

INT_PTR CFolderPickerDialog::DoModal() {
    // Declared first so that COM outlasts both dialogs and is released only on return.
    CComScope com;
    HWND hWndOwner = PreModal();
    IFileOpenDialog* pDialog = NULL;
    INT_PTR nResult;
    if (SUCCEEDED(s_pfnCreateFileOpenDialog(&pDialog)) && pDialog) {
        nResult = ShowItemDialog(pDialog, hWndOwner);
        pDialog->Release();
    } else {
        nResult = ShowFolderBrowser(hWndOwner);
    }
    PostModal();
    return nResult;
}

CString CFolderPickerDialog::InitialFolder() const {
    // A folder set in m_ofn wins over the one given to the constructor.
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir) return m_ofn.lpstrInitialDir;
    return m_strInitialFolder;
}

INT_PTR CFolderPickerDialog::ShowItemDialog(IFileOpenDialog* pDialog, HWND hWndOwner) {
    FILEOPENDIALOGOPTIONS options = 0;
    pDialog->GetOptions(&options);
    pDialog->SetOptions(ItemDialogOptions(options, m_ofn.Flags));
    if (m_ofn.lpstrTitle) pDialog->SetTitle(m_ofn.lpstrTitle);
    CString initial = InitialFolder();
    IShellItem* pFolder = NULL;
    // An initial folder that cannot be resolved is passed over, and the dialog opens where it
    // would by itself.
    if (!initial.IsEmpty() && SUCCEEDED(::SHCreateItemFromParsingName(initial, NULL, IID_IShellItem, (void**)&pFolder))) {
        pDialog->SetFolder(pFolder);
        pFolder->Release();
    }
    IShellItemArray* pItems = NULL;
    // Show reports the user's cancel as a failure code, so cancel and error both end here.
    if (FAILED(pDialog->Show(hWndOwner)) || FAILED(pDialog->GetResults(&pItems))) return IDCANCEL;
    CStringArray folders;
    DWORD nCount = 0;
    pItems->GetCount(&nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        IShellItem* pItem = NULL;
        if (FAILED(pItems->GetItemAt(i, &pItem))) continue;
        CString path = FileSystemPath(pItem);
        pItem->Release();
        if (!path.IsEmpty()) folders.Add(path);
    }
    pItems->Release();
    return StoreResults(folders) ? IDOK : IDCANCEL;
}

INT_PTR CFolderPickerDialog::ShowFolderBrowser(HWND hWndOwner) {
    CString initial = InitialFolder();
    wchar_t display[MAX_PATH] = L"";
    BROWSEINFOW bi = {};
    bi.hwndOwner = hWndOwner;
    bi.pszDisplayName = display;
    bi.lpszTitle = m_ofn.lpstrTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    bi.lpfn = BrowseCallback;
    // The callback gets a bare pointer into initial, which stays valid because the call returns
    // before the string is destroyed.
    bi.lParam = (LPARAM)initial.GetString();
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&bi);
    if (!pidl) return IDCANCEL;
    wchar_t path[MAX_PATH] = L"";
    BOOL bPath = ::SHGetPathFromIDListW(pidl, path);
    ::CoTaskMemFree(pidl);
    CStringArray folders;
    if (bPath && path[0]) folders.Add(path);
    return StoreResults(folders) ? IDOK : IDCANCEL;
}

// As an Open dialog leaves them: one folder as its full path; several as their common
// folder followed by their names (a folder elsewhere by its full path), each ended by
// a NUL, the list by a second one.
BOOL CFolderPickerDialog::StoreResults(const CStringArray& folders) {
    if (folders.IsEmpty()) return FALSE;
    CString parent = ParentFolder(folders[0]);
    CString list;
    WORD nFileOffset;
    if (folders.GetSize() == 1) {
        list = folders[0];
        nFileOffset = (WORD)(::PathFindFileNameW(folders[0]) - folders[0].GetString());
    } else {
        list = parent;
        // For "C:\a\b" and "C:\a\c" the parent has 4 characters, so the first name starts at 5,
        // past the NUL; with both names and the closing NULs the list takes 10.
        nFileOffset = (WORD)(parent.GetLength() + 1);
        for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
            list += L'\0';
            list += ParentFolder(folders[i]).CompareNoCase(parent) == 0 ? CString(::PathFindFileNameW(folders[i])) : folders[i];
        }
    }
    list += L'\0';
    list += L'\0';
    DWORD nNeeded = (DWORD)list.GetLength();
    if (!m_ofn.lpstrFile || nNeeded > m_ofn.nMaxFile) {
        // Only the object's own storage may be exchanged for a larger one; a caller's buffer that
        // is too small makes the call fail with m_ofn unchanged.
        bool bOwnBuffer = m_ofn.lpstrFile == m_szFileName || m_ofn.lpstrFile == m_strGrownBuffer.GetString();
        if (!bOwnBuffer) return FALSE;
        m_ofn.lpstrFile = m_strGrownBuffer.GetBuffer((int)nNeeded);
        m_ofn.nMaxFile = nNeeded;
    }
    // Copied by count, since a string copy would stop at the NUL after the folder.
    memcpy(m_ofn.lpstrFile, list.GetString(), nNeeded * sizeof(wchar_t));
    m_ofn.nFileOffset = nFileOffset;
    m_ofn.nFileExtension = 0;
    return TRUE;
}
