// Drives a host program from outside, as a user would: starts it, waits for its
// dialogs, types, clicks, reads back control texts, registry values and resources,
// saves screenshots and checks the exit code. The steps come from a script:
//   HostDriver HOST.exe SCRIPT OUTPUT_FOLDER
// One step a line (words, or "quoted texts"; # starts a comment line):
//   start [arguments...]       starts HOST.exe with the rest of the line
//   window CAPTION             waits for a dialog (#32770) of the host with the caption
//   shot FILE.png              saves the current dialog to OUTPUT_FOLDER\FILE.png
//   text ID TEXT               waits until control ID shows TEXT
// (a control ID is looked up among the dialog's children, then among their visible
// descendants: the controls of a property sheet's active page, of a file dialog's
// child dialog)
//   items ID A|B|C             the items of list or combo box ID
//   set ID TEXT                sets the text of control ID
//   click ID                   clicks button ID (posted, so a handler may show a box)
//   syscommand ID              sends the system-menu command ID
//   command ID                 posts the menu command ID (WM_COMMAND from a menu)
//   enabled ID yes|no          waits until control ID is enabled (yes) or disabled (no)
//   tree ID TEXT               selects the item of tree view ID with TEXT (as a click
//                              on it: the tree notifies TVN_SELCHANGED)
//   tab ID INDEX               clicks tab INDEX (from 0) of tab control ID; for a
//                              property sheet's tabs ID is 12320
//   date ID YYYY-MM-DD         sets the date of date-time picker ID (DTM_SETSYSTEMTIME)
//   send ID MSG WPARAM LPARAM  sends message MSG (numbers only) to control ID, e.g.
//                              SBM_SETPOS to a scroll bar, IPM_SETADDRESS
//   message CAPTION PART       waits for a message box with CAPTION whose text holds
//                              PART and presses its default button
//   close                      closes the current dialog (WM_CLOSE)
//   exit CODE                  waits for the host to end with CODE ("any": to end)
//   delete-key SUBKEY          removes HKCU\SUBKEY (a fresh profile)
//   registry SUBKEY NAME VALUE HKCU\SUBKEY holds NAME with VALUE (number or text)
//   version NAME VALUE         the host's version resource holds NAME = VALUE
//   resource TYPE ID           the host's file has the resource (numbers)
// Prints each step; exits 0 when all passed, 1 at the first failure (the host is
// ended then).
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "Screenshot.h"

namespace {

const DWORD kWaitMs = 20000;

struct Host {
    std::wstring exe;
    std::wstring outFolder;
    PROCESS_INFORMATION process = {};
    HWND dialog = NULL;
};

void Print(const std::wstring& text) {
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, NULL, 0, NULL, NULL), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], (int)bytes.size(), NULL, NULL);
    fputs(bytes.c_str(), stdout);
    fputs("\n", stdout);
    fflush(stdout);
}

std::wstring Widen(const std::string& text) {
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, NULL, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], (int)wide.size());
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// Words of a line; "quoted texts" are one word ("" inside them is a quote).
std::vector<std::wstring> SplitWords(const std::wstring& line) {
    std::vector<std::wstring> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && iswspace(line[i])) ++i;
        if (i >= line.size()) break;
        std::wstring word;
        if (line[i] == L'"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == L'"' && i + 1 < line.size() && line[i + 1] == L'"') word += line[++i];
                else if (line[i] == L'"') { ++i; break; }
                else word += line[i];
            }
        } else {
            while (i < line.size() && !iswspace(line[i])) word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t text[1024] = {0};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &length);
    return text;
}

bool HostEnded(const Host& host) { return WaitForSingleObject(host.process.hProcess, 0) == WAIT_OBJECT_0; }

// Waits until found() is true, the host ends or the time is up; the host's input
// idle state paces the checks.
template <class Found>
bool WaitFor(const Host& host, Found found) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kWaitMs) {
        if (found()) return true;
        if (HostEnded(host)) return found();
        WaitForInputIdle(host.process.hProcess, 50);
        MsgWaitForMultipleObjects(1, &host.process.hProcess, FALSE, 20, 0);
    }
    return found();
}

struct FindDialog {
    DWORD processId;
    const wchar_t* caption;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindDialogProc(HWND hwnd, LPARAM lParam) {
    FindDialog* find = (FindDialog*)lParam;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t className[64] = {0};
    GetClassNameW(hwnd, className, 64);
    if (pid == find->processId && hwnd != find->except && IsWindowVisible(hwnd) && wcscmp(className, L"#32770") == 0 &&
        WindowText(hwnd) == find->caption) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForDialog(const Host& host, const std::wstring& caption, HWND except) {
    FindDialog find = {host.process.dwProcessId, caption.c_str(), except, NULL};
    WaitFor(host, [&] {
        EnumWindows(FindDialogProc, (LPARAM)&find);
        return find.found != NULL;
    });
    return find.found;
}

// The dialog as it is on the screen once the host has painted it and gone idle;
// two captures in a row must agree, so that no half-copied window is saved.
bool SaveShot(const Host& host, const std::wstring& file) {
    std::wstring path = host.outFolder + L"\\" + file, check = path + L".check";
    SetForegroundWindow(host.dialog);
    std::string previous;
    for (int attempt = 0; attempt < 10; ++attempt) {
        DWORD_PTR ignored;
        SendMessageTimeoutW(host.dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        WaitForInputIdle(host.process.hProcess, 5000);
        RECT area;
        if (!GetWindowRect(host.dialog, &area) || !SaveScreenPng(area, check.c_str())) return false;
        std::string bytes;
        if (FILE* f = _wfopen(check.c_str(), L"rb")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
            fclose(f);
        }
        if (!bytes.empty() && bytes == previous) {
            DeleteFileW(path.c_str());
            return MoveFileW(check.c_str(), path.c_str()) != FALSE;
        }
        previous = bytes;
    }
    return false;
}

std::wstring ComboOrListItems(HWND control) {
    wchar_t className[64] = {0};
    GetClassNameW(control, className, 64);
    bool combo = _wcsicmp(className, L"ComboBox") == 0;
    int count = (int)SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    std::wstring items;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {0};
        // Cross-process reads of item texts are marshalled by the system only for
        // the standard classes, which these are.
        SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, (LPARAM)text);
        items += (i ? L"|" : L"") + std::wstring(text);
    }
    return items;
}

std::wstring RegistryValue(const std::wstring& subkey, const std::wstring& name) {
    BYTE data[2048] = {0};
    DWORD type = 0, size = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), name.c_str(), RRF_RT_REG_DWORD | RRF_RT_REG_SZ, &type, data,
                     &size) != ERROR_SUCCESS)
        return L"(missing)";
    if (type == REG_DWORD) return std::to_wstring(*(DWORD*)data);
    return (const wchar_t*)data;
}

std::wstring VersionValue(const std::wstring& exe, const std::wstring& name) {
    DWORD ignored = 0, size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    std::vector<BYTE> info(size ? size : 1);
    if (!size || !GetFileVersionInfoW(exe.c_str(), 0, size, info.data())) return L"(no version resource)";
    struct Translation { WORD language, codePage; }* translation = NULL;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", (void**)&translation, &length) || !length)
        return L"(no translation)";
    wchar_t query[128];
    swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->codePage, name.c_str());
    wchar_t* value = NULL;
    if (!VerQueryValueW(info.data(), query, (void**)&value, &length)) return L"(missing)";
    return value;
}

bool HasResource(const std::wstring& exe, int type, int id) {
    HMODULE module = LoadLibraryExW(exe.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    bool found = module && FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (module) FreeLibrary(module);
    return found;
}

struct FindControl {
    int id;
    HWND found;
};

BOOL CALLBACK FindControlProc(HWND hwnd, LPARAM lParam) {
    FindControl* find = (FindControl*)lParam;
    if (GetDlgCtrlID(hwnd) != find->id || !IsWindowVisible(hwnd)) return TRUE;
    find->found = hwnd;
    return FALSE;
}

HWND Control(const Host& host, const std::wstring& id) {
    if (HWND child = GetDlgItem(host.dialog, _wtoi(id.c_str()))) return child;
    FindControl find = {_wtoi(id.c_str()), NULL};
    EnumChildWindows(host.dialog, FindControlProc, (LPARAM)&find);
    return find.found;
}

// Memory inside the host process for the messages whose parameters point at
// structures (the system marshals these only for the standard classes). The driver
// and the host are built for the same architecture, so the layouts agree.
class RemoteBuffer {
public:
    RemoteBuffer(const Host& host, size_t size)
        : process_(host.process.hProcess),
          address_(VirtualAllocEx(process_, NULL, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    BYTE* At(size_t offset) const { return (BYTE*)address_ + offset; }
    bool Write(size_t offset, const void* data, size_t size) const {
        return address_ && WriteProcessMemory(process_, At(offset), data, size, NULL);
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return address_ && ReadProcessMemory(process_, At(offset), data, size, NULL);
    }

private:
    HANDLE process_;
    void* address_;
};

std::wstring TreeItemText(const Host& host, HWND tree, HTREEITEM item) {
    const int kChars = 256;
    RemoteBuffer remote(host, sizeof(TVITEMW) + kChars * sizeof(wchar_t));
    TVITEMW query = {};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = (LPWSTR)remote.At(sizeof(TVITEMW));
    query.cchTextMax = kChars;
    wchar_t text[kChars] = {0};
    if (!remote.Write(0, &query, sizeof query) || !SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)remote.At(0)) ||
        !remote.Read(sizeof(TVITEMW), text, sizeof text - sizeof(wchar_t)))
        return L"";
    return text;
}

// The item with the text, depth first from item and its following siblings.
HTREEITEM FindTreeItem(const Host& host, HWND tree, HTREEITEM item, const std::wstring& text) {
    for (; item; item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item)) {
        if (TreeItemText(host, tree, item) == text) return item;
        HTREEITEM child = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item);
        if (HTREEITEM found = FindTreeItem(host, tree, child, text)) return found;
    }
    return NULL;
}

bool SelectTreeItem(const Host& host, HWND tree, const std::wstring& text, std::wstring* problem) {
    HTREEITEM root = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HTREEITEM item = FindTreeItem(host, tree, root, text);
    if (!item) {
        *problem = L"no tree item with that text";
        return false;
    }
    DWORD_PTR ignored;
    SendMessageTimeoutW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item, SMTO_ABORTIFHUNG, 5000, &ignored);
    return true;
}

bool SetPickerDate(const Host& host, HWND picker, const std::wstring& date, std::wstring* problem) {
    SYSTEMTIME time = {};
    if (swscanf(date.c_str(), L"%hu-%hu-%hu", &time.wYear, &time.wMonth, &time.wDay) != 3) {
        *problem = L"not a date";
        return false;
    }
    RemoteBuffer remote(host, sizeof time);
    if (remote.Write(0, &time, sizeof time) && SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)remote.At(0)))
        return true;
    *problem = L"the picker refused the date";
    return false;
}

// A click in the middle of the tab, which the tab control turns into
// TCN_SELCHANGING (that may refuse it) and TCN_SELCHANGE as for the user's click.
bool ClickTab(const Host& host, HWND tab, int index, std::wstring* problem) {
    RemoteBuffer remote(host, sizeof(RECT));
    RECT item = {};
    if (!SendMessageW(tab, TCM_GETITEMRECT, index, (LPARAM)remote.At(0)) || !remote.Read(0, &item, sizeof item)) {
        *problem = L"no such tab";
        return false;
    }
    LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(tab, WM_LBUTTONUP, 0, point);
    return true;
}

// Runs one step; a failure is described in *problem.
bool RunStep(Host& host, const std::wstring& line, const std::vector<std::wstring>& w, std::wstring* problem) {
    const std::wstring& step = w[0];
    auto expect = [&](const std::wstring& what, const std::wstring& got) {
        if (got == what) return true;
        *problem = L"expected \"" + what + L"\", found \"" + got + L"\"";
        return false;
    };
    if (step == L"start") {
        if (host.process.hProcess) {
            CloseHandle(host.process.hProcess);
            CloseHandle(host.process.hThread);
        }
        host.dialog = NULL;
        std::wstring commandLine = L"\"" + host.exe + L"\"" + line.substr(line.find(L"start") + 5);
        STARTUPINFOW startup = {sizeof startup};
        if (CreateProcessW(host.exe.c_str(), &commandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &host.process))
            return true;
        *problem = L"the host did not start";
        return false;
    }
    if (step == L"window" && w.size() == 2) {
        host.dialog = WaitForDialog(host, w[1], NULL);
        if (!host.dialog) *problem = L"no such dialog";
        return host.dialog != NULL;
    }
    if (step == L"delete-key" && w.size() == 2) {
        LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, w[1].c_str());
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    if (step == L"registry" && w.size() == 4) return expect(w[3], RegistryValue(w[1], w[2]));
    if (step == L"version" && w.size() == 3) return expect(w[2], VersionValue(host.exe, w[1]));
    if (step == L"resource" && w.size() == 3) {
        if (HasResource(host.exe, _wtoi(w[1].c_str()), _wtoi(w[2].c_str()))) return true;
        *problem = L"the resource is missing";
        return false;
    }
    if (step == L"exit" && w.size() == 2) {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(host.process.hProcess, kWaitMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(host.process.hProcess, &code);
        if (code == STILL_ACTIVE) return expect(w[1], L"(still running)");
        return w[1] == L"any" || expect(w[1], std::to_wstring(code));
    }
    if (!host.dialog) {
        *problem = L"no current dialog";
        return false;
    }
    if (step == L"shot" && w.size() == 2) {
        if (SaveShot(host, w[1])) return true;
        *problem = L"the screenshot was not saved";
        return false;
    }
    if (step == L"text" && w.size() == 3) {
        // Looked up on each check: a property page makes its controls when first shown.
        WaitFor(host, [&] { return WindowText(Control(host, w[1])) == w[2]; });
        return expect(w[2], WindowText(Control(host, w[1])));
    }
    if (step == L"items" && w.size() == 3) return expect(w[2], ComboOrListItems(Control(host, w[1])));
    if (step == L"set" && w.size() == 3) {
        DWORD_PTR ignored;
        return SendMessageTimeoutW(Control(host, w[1]), WM_SETTEXT, 0, (LPARAM)w[2].c_str(), SMTO_ABORTIFHUNG, 5000,
                                   &ignored) != 0;
    }
    if (step == L"click" && w.size() == 2) {
        int id = _wtoi(w[1].c_str());
        return PostMessageW(host.dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(host.dialog, id));
    }
    if (step == L"tree" && w.size() == 3) return SelectTreeItem(host, Control(host, w[1]), w[2], problem);
    if (step == L"tab" && w.size() == 3) return ClickTab(host, Control(host, w[1]), _wtoi(w[2].c_str()), problem);
    if (step == L"date" && w.size() == 3) return SetPickerDate(host, Control(host, w[1]), w[2], problem);
    if (step == L"send" && w.size() == 5) {
        DWORD_PTR ignored;
        return SendMessageTimeoutW(Control(host, w[1]), wcstoul(w[2].c_str(), NULL, 0), wcstoul(w[3].c_str(), NULL, 0),
                                   (LPARAM)wcstoul(w[4].c_str(), NULL, 0), SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
    }
    if (step == L"syscommand" && w.size() == 2) return PostMessageW(host.dialog, WM_SYSCOMMAND, _wtoi(w[1].c_str()), 0);
    if (step == L"command" && w.size() == 2) return PostMessageW(host.dialog, WM_COMMAND, _wtoi(w[1].c_str()), 0);
    if (step == L"enabled" && w.size() == 3 && (w[2] == L"yes" || w[2] == L"no")) {
        // Looked up on each check, like a text: the state may come with the host's idle time.
        auto state = [&] { return IsWindowEnabled(Control(host, w[1])) ? std::wstring(L"yes") : std::wstring(L"no"); };
        WaitFor(host, [&] { return state() == w[2]; });
        return expect(w[2], state());
    }
    if (step == L"close") return PostMessageW(host.dialog, WM_CLOSE, 0, 0);
    if (step == L"message" && w.size() == 3) {
        HWND box = WaitForDialog(host, w[1], host.dialog);
        if (!box) {
            *problem = L"no message box";
            return false;
        }
        std::wstring text = WindowText(GetDlgItem(box, 0xFFFF));
        if (text.find(w[2]) == std::wstring::npos) {
            *problem = L"the message box says \"" + text + L"\"";
            return false;
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitFor(host, [&] { return !IsWindow(box); });
        return true;
    }
    *problem = L"unknown step";
    return false;
}

std::vector<std::wstring> ReadLines(const wchar_t* path) {
    std::vector<std::wstring> lines;
    FILE* f = _wfopen(path, L"rb");
    if (!f) return lines;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, f)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(Widen(line));
    }
    fclose(f);
    return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        Print(L"usage: HostDriver HOST.exe SCRIPT OUTPUT_FOLDER");
        return 2;
    }
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    Host host;
    host.exe = argv[1];
    host.outFolder = argv[3];
    std::vector<std::wstring> lines = ReadLines(argv[2]);
    if (lines.empty()) {
        Print(L"no steps in " + std::wstring(argv[2]));
        return 2;
    }
    int failures = 0;
    for (const std::wstring& line : lines) {
        std::vector<std::wstring> words = SplitWords(line);
        if (words.empty() || words[0][0] == L'#') continue;
        std::wstring problem;
        if (RunStep(host, line, words, &problem)) {
            Print(L"ok: " + line);
            continue;
        }
        Print(L"FAILED: " + line + L": " + problem);
        failures = 1;
        break;
    }
    if (host.process.hProcess) {
        if (!HostEnded(host)) TerminateProcess(host.process.hProcess, 99);
        CloseHandle(host.process.hProcess);
        CloseHandle(host.process.hThread);
    }
    return failures;
}
