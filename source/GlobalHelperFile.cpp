// GlobalHelper: file and folder tests and creation, file-name rules, unique names,
// the rectangle and date text forms, monitor geometry and the host's version.
#include "GlobalHelper.h"

#include <shellapi.h>
#include <algorithm>
#include <climits>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

const int kMaxFolderPath = 520;  // IsFolderNameValid: paths must be shorter
const int kRectTokenChars = 259;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool IsEdgeBlank(wchar_t c) { return c == L'\t' || c == L' ' || c == L'.'; }

// "X:\" or "X:/" at the start.
bool HasDriveRoot(const wchar_t* p) { return IsAsciiLetter(p[0]) && p[1] == L':' && IsSeparator(p[2]); }

bool IsDeviceName(const wchar_t* name) {
    static const wchar_t* const kPlain[] = {L"AUX", L"CON", L"NUL", L"PRN"};
    for (const wchar_t* device : kPlain)
        if (_wcsicmp(name, device) == 0) return true;
    // COM0-COM9 and LPT0-LPT9
    if (wcslen(name) != 4 || name[3] < L'0' || name[3] > L'9') return false;
    return _wcsnicmp(name, L"COM", 3) == 0 || _wcsnicmp(name, L"LPT", 3) == 0;
}

// A path the shell may delete: fully qualified, without wildcards, and naming
// something below a drive or share root once "." and ".." are resolved. The
// resolved path, without trailing backslashes, goes to `full`.
bool ResolveDeletablePath(const wchar_t* path, std::wstring& full) {
    if (!path || !*path || wcspbrk(path, L"*?")) return false;
    bool unc = IsSeparator(path[0]) && IsSeparator(path[1]);
    if (!unc && !HasDriveRoot(path)) return false;  // relative to the current directory or drive

    DWORD needed = GetFullPathNameW(path, 0, NULL, NULL);
    if (needed == 0) return false;
    std::vector<wchar_t> buffer(needed + 1);
    DWORD length = GetFullPathNameW(path, (DWORD)buffer.size(), buffer.data(), NULL);
    if (length == 0 || length >= buffer.size()) return false;
    full.assign(buffer.data(), length);
    while (!full.empty() && full.back() == L'\\') full.pop_back();

    if (!unc) return full.size() > 3 && HasDriveRoot(full.c_str());
    // "\\server\share\name" at least: count the components after the leading pair.
    if (full.size() < 2 || full[0] != L'\\' || full[1] != L'\\') return false;
    int components = 0;
    bool inComponent = false;
    for (size_t i = 2; i < full.size(); ++i) {
        if (full[i] == L'\\') {
            inComponent = false;
        } else if (!inComponent) {
            inComponent = true;
            ++components;
        }
    }
    return components >= 3;
}

// The length of the part of a "\"-only path that exists by definition: "\\server\"
// or "X:\". 0 when the path has neither form; -1 for a network path with a third
// backslash right after the first two.
int RootPrefixLength(const CString& path) {
    if (path.GetLength() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        if (path.GetLength() > 2 && path[2] == L'\\') return -1;
        int slash = path.Find(L'\\', 2);
        return slash < 0 ? path.GetLength() : slash + 1;
    }
    if (HasDriveRoot(path)) return 3;
    return 0;
}

CString CurrentDirectory() {
    DWORD needed = GetCurrentDirectoryW(0, NULL);
    if (needed == 0) return CString();
    CString dir;
    DWORD length = GetCurrentDirectoryW(needed, dir.GetBuffer((int)needed));
    dir.ReleaseBuffer(length < needed ? (int)length : 0);
    return dir;
}

// True when the folder was made or is there already. A file of that name is no
// folder; a share refuses creation with another code than "already exists".
bool CreateFolderOrFindIt(const CString& folder) {
    if (CreateDirectoryW(folder, NULL)) return true;
    DWORD attributes = GetFileAttributesW(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

struct MonitorCollect {
    HRGN region;
    bool workArea;
};

BOOL CALLBACK AddMonitorToRegion(HMONITOR monitor, HDC, LPRECT monitorRect, LPARAM data) {
    MonitorCollect* collect = reinterpret_cast<MonitorCollect*>(data);
    RECT area = *monitorRect;
    if (collect->workArea) {
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) area = info.rcWork;
    }
    HRGN piece = CreateRectRgnIndirect(&area);
    if (piece) {
        CombineRgn(collect->region, collect->region, piece, RGN_OR);
        DeleteObject(piece);
    }
    return TRUE;
}

// The union of the monitors (or of their work areas); the caller deletes it. When
// no monitor can be enumerated, the primary screen (or its work area) stands in.
HRGN CreateMonitorRegion(bool workArea) {
    MonitorCollect collect = {CreateRectRgn(0, 0, 0, 0), workArea};
    if (!collect.region) return NULL;
    EnumDisplayMonitors(NULL, NULL, AddMonitorToRegion, reinterpret_cast<LPARAM>(&collect));
    RECT box;
    if (GetRgnBox(collect.region, &box) == NULLREGION) {
        RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (workArea) SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
        SetRectRgn(collect.region, screen.left, screen.top, screen.right, screen.bottom);
    }
    return collect.region;
}

CSize RegionExtent(bool workArea) {
    HRGN region = CreateMonitorRegion(workArea);
    RECT box = {0, 0, 0, 0};
    if (region) {
        GetRgnBox(region, &box);
        DeleteObject(region);
    }
    return CSize(box.right, box.bottom);
}

}  // namespace

int (WINAPI* GlobalHelper::s_pfnShellFileOperation)(LPSHFILEOPSTRUCTW) = SHFileOperationW;

BOOL GlobalHelper::FileExist(const wchar_t* path) {
    if (!path || !*path) return FALSE;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE) return FALSE;
    FindClose(find);
    return TRUE;
}

BOOL GlobalHelper::DeleteDir(const wchar_t* path) {
    std::wstring from;
    if (!ResolveDeletablePath(path, from)) return FALSE;
    // The shell reads a list of names, each ended by a zero, the list by another.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();  // c_str() adds the second terminating zero
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    return s_pfnShellFileOperation(&op) == 0 && !op.fAnyOperationsAborted;
}

CString GlobalHelper::NormalizeFileName(const wchar_t* name, wchar_t replacement) {
    CString result(name);
    for (int i = 0; i < result.GetLength(); ++i) {
        if (wcschr(L"/\\|':?*><\"", result[i])) result.SetAt(i, replacement);
    }
    return result;
}

BOOL GlobalHelper::IsFileNameValid(const wchar_t* name) {
    if (!name || !*name) return FALSE;
    size_t length = wcslen(name);
    if (IsEdgeBlank(name[0]) || IsEdgeBlank(name[length - 1])) return FALSE;
    if (wcspbrk(name, L"\"*/:<>?\\|")) return FALSE;
    return !IsDeviceName(name);
}

BOOL GlobalHelper::IsFolderNameValid(const wchar_t* path) {
    if (!path) return FALSE;
    int length = (int)wcslen(path);
    if (length >= kMaxFolderPath || length < 3) return FALSE;
    if (!IsAsciiLetter(path[0]) || path[1] != L':' || path[2] != L'\\') return FALSE;
    wchar_t root[4] = {path[0], L':', L'\\', 0};
    if (GetFileAttributesW(root) == INVALID_FILE_ATTRIBUTES) return FALSE;
    if (length == 3) return TRUE;

    std::wstring rest(path + 3);
    size_t start = 0;
    for (;;) {
        size_t end = rest.find(L'\\', start);
        std::wstring component = rest.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!IsFileNameValid(component.c_str())) return FALSE;  // an empty component fails here too
        if (end == std::wstring::npos) return TRUE;
        start = end + 1;
    }
}

CString GlobalHelper::ZuUtilGetPathFileName(const wchar_t* path) {
    if (!path) return CString();
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p; ++p)
        if (IsSeparator(*p)) name = p + 1;
    return CString(name);
}

bool GlobalHelper::ZuUtilCreateDirectory(const wchar_t* path) {
    if (!path || !*path) return false;
    CString folder(path);
    folder.Replace(L'/', L'\\');
    if (folder[folder.GetLength() - 1] != L'\\') folder += L'\\';

    int rootLength = RootPrefixLength(folder);
    if (rootLength < 0) return false;
    if (rootLength == 0) {
        CString current = CurrentDirectory();
        if (current.IsEmpty()) return false;
        if (folder[0] == L'\\') {
            // Rooted on the current directory's drive or server.
            int currentRoot = RootPrefixLength(current + L'\\');
            if (currentRoot <= 0) return false;
            folder = current.Left(currentRoot) + folder.Mid(1);
            rootLength = currentRoot;
        } else {
            if (current[current.GetLength() - 1] != L'\\') current += L'\\';
            folder = current + folder;
            rootLength = current.GetLength();
        }
    }

    for (int end = folder.Find(L'\\', rootLength); end >= 0; end = folder.Find(L'\\', end + 1)) {
        if (end == rootLength || folder[end - 1] == L'\\') continue;  // doubled backslash: nothing to create
        if (!CreateFolderOrFindIt(folder.Left(end))) return false;
    }
    return true;
}

int GlobalHelper::CreateDirectoryR(const wchar_t* path) {
    if (!path) return 0;
    CString folder(path);
    folder.TrimRight(L'\\');
    if (folder.IsEmpty()) return 0;
    for (int slash = folder.Find(L'\\'); slash >= 0; slash = folder.Find(L'\\', slash + 1)) {
        CString parent = folder.Left(slash);
        if (parent.IsEmpty() || parent[parent.GetLength() - 1] == L':') continue;
        CreateDirectoryW(parent, NULL);
    }
    if (CreateDirectoryW(folder, NULL)) return 1;
    return GetLastError() == ERROR_ALREADY_EXISTS ? -1 : 0;
}

bool GlobalHelper::ZuUtilCreateFile(const wchar_t* path) {
    if (!path || !*path) return false;
    CString file(path);
    int separator = std::max(file.ReverseFind(L'\\'), file.ReverseFind(L'/'));
    // The folder keeps its separator, so that "\name" names the current root.
    if (separator >= 0 && !ZuUtilCreateDirectory(file.Left(separator + 1))) return false;
    HANDLE handle = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

CString GlobalHelper::GenUniquePathName(const wchar_t* path) {
    if (!path || !*path || wcspbrk(path, L"*?")) return CString();
    CString full(path);
    full.Replace(L'/', L'\\');
    int slash = full.ReverseFind(L'\\');
    CString prefix = full.Left(slash + 1);  // folder and "\", or nothing for a bare name
    CString name = full.Mid(slash + 1);
    if (name.IsEmpty()) return CString();
    int dot = name.ReverseFind(L'.');
    CString base = dot < 0 ? name : name.Left(dot);
    CString extension = dot < 0 ? CString() : name.Mid(dot);  // with its full stop

    for (int n = 0; n < INT_MAX; ++n) {
        CString candidate = prefix + base;
        if (n > 0) candidate.AppendFormat(L"%03d", n);
        candidate += extension;
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(candidate, &data);
        if (find != INVALID_HANDLE_VALUE) {
            FindClose(find);
            continue;
        }
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return candidate;
        break;  // the folder cannot be searched: no candidate can be vouched for
    }
    return CString();
}

RECT GlobalHelper::S2Rect(const wchar_t* text) {
    RECT rect = {0, 0, 0, 0};
    if (!text || !*text) return rect;
    LONG* fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    wchar_t token[kRectTokenChars + 1];
    int length = 0;
    int index = 0;
    bool stopped = false;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L',' || length == kRectTokenChars) {
            token[length] = 0;
            if (index == 4) {
                stopped = true;
                break;
            }
            *fields[index++] = _wtol(token);
            length = 0;
            if (*p == L',') continue;
        }
        token[length++] = *p;
    }
    if (stopped) {
        const wchar_t* lastComma = wcsrchr(text, L',');  // none when only cuts made the tokens
        rect.bottom = _wtol(lastComma ? lastComma + 1 : text);
    } else {
        token[length] = 0;
        rect.bottom = _wtol(token);
    }
    return rect;
}

CString GlobalHelper::Rect2S(const RECT& rect) {
    CString text;
    text.Format(L"%d,%d,%d,%d", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
    return text;
}

CTime GlobalHelper::StrToCTime(const wchar_t* text) {
    if (!text || wcslen(text) != 10 || text[4] != L'-' || text[7] != L'-') return CTime(0);
    int year = _wtoi(text);
    int month = _wtoi(text + 5);
    int day = _wtoi(text + 8);
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (year < 1970 || year > now.wYear || month < 1 || month > 12 || day < 1 || day > 31) return CTime(0);
    CTime midnight(year, month, day, 0, 0, 0, 0);
    // East of Greenwich the first day of 1970 starts before the epoch and cannot be held.
    return midnight.GetTime() < 0 ? CTime(0) : midnight;
}

CSize GlobalHelper::GetValidDisplaySize() { return RegionExtent(false); }

CSize GlobalHelper::GetValidWorkAreaSize() { return RegionExtent(true); }

void GlobalHelper::GetValidDisplayRect(CRect& anchor, CRect& rect) {
    HRGN region = CreateMonitorRegion(false);
    if (!region) return;
    RECT box;
    GetRgnBox(region, &box);
    anchor.left = std::max(anchor.left, box.left);
    anchor.top = std::max(anchor.top, box.top);
    anchor.right = std::min(anchor.right, box.right - 1);
    anchor.bottom = std::min(anchor.bottom, box.bottom - 1);

    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const RECT placements[] = {
        {anchor.left, anchor.bottom, anchor.left + width, anchor.bottom + height},     // below, left-aligned
        {anchor.right - width, anchor.bottom, anchor.right, anchor.bottom + height},   // below, right-aligned
        {anchor.left, anchor.top - height, anchor.left + width, anchor.top},           // above, left-aligned
        {anchor.right - width, anchor.top - height, anchor.right, anchor.top},         // above, right-aligned
    };
    const RECT* chosen = &placements[0];
    for (const RECT& candidate : placements) {
        // The bottom-right corner is exclusive: its last pixel must be on a monitor.
        if (PtInRegion(region, candidate.left, candidate.top) &&
            PtInRegion(region, candidate.right - 1, candidate.bottom - 1)) {
            chosen = &candidate;
            break;
        }
    }
    DeleteObject(region);
    rect = *chosen;
}

BOOL GlobalHelper::GetLocalModuleInfo(structMODULE_INFO& info) {
    CWinApp* app = AfxGetApp();
    HMODULE module = app ? app->m_hInstance : NULL;  // NULL names the process's executable
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return FALSE;

    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0) return TRUE;
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data())) return TRUE;

    void* value = NULL;
    UINT valueSize = 0;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &valueSize) && value && valueSize >= 4) {
        const WORD* translation = static_cast<const WORD*>(value);
        info.wLanguage = translation[0];
        info.wCodePage = translation[1];
    }
    if (VerQueryValueW(data.data(), L"\\StringFileInfo\\040904b0\\LegalCopyright", &value, &valueSize) && value)
        info.strCopyright = static_cast<const wchar_t*>(value);
    if (VerQueryValueW(data.data(), L"\\", &value, &valueSize) && value && valueSize >= sizeof(VS_FIXEDFILEINFO)) {
        const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        info.dwProductVersionMS = fixed->dwProductVersionMS;
        info.dwProductVersionLS = fixed->dwProductVersionLS;
    }
    return TRUE;
}

void GlobalHelper::YieldTime() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The thread's own loop must still see it.
            PostQuitMessage((int)msg.wParam);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int GlobalHelper::IsWindowsNTor9x() {
    DWORD version = GetVersion();
    if (!(version & 0x80000000)) return 1;
    return LOBYTE(LOWORD(version)) >= 4 ? 2 : 0;
}
