// GlobalHelper: the language index and the library's diagnostic log.
#include "GlobalHelper.h"
#include "ZuAppPref.h"

#include <locale.h>
#include <stdarg.h>
#include <stdio.h>
#include <string>

namespace {

const int kLogBufferChars = 1024;
const int kLogPathLimit = 250;
const LONGLONG kLogRotateSize = 8192;

// Any static of the library names the module that holds the library's data.
const int s_moduleAnchor = 0;

bool SameTextNoCase(const wchar_t* a, const wchar_t* b) {
    // Independent of the C runtime's locale, which folds only ASCII letters in "C".
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
}

// The full path of the log, "<temp folder>\<library file>.1.log"; false when the
// library's own file or the temporary folder cannot be named within the limits.
bool GetLogPath(std::wstring& logPath) {
    HMODULE module = NULL;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&s_moduleAnchor), &module))
        return false;
    wchar_t modulePath[MAX_PATH];
    DWORD n = GetModuleFileNameW(module, modulePath, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    const wchar_t* slash = wcsrchr(modulePath, L'\\');
    if (!slash) return false;
    std::wstring fileName(slash);  // with its leading backslash

    wchar_t tempPath[MAX_PATH];
    DWORD tempLength = GetTempPathW(MAX_PATH, tempPath);
    if (tempLength == 0 || (LONGLONG)tempLength >= kLogPathLimit - (LONGLONG)fileName.size()) return false;
    // The temporary folder ends in a backslash and the file part starts with one;
    // the doubled separator is harmless and keeps the length rule simple.
    std::wstring path(tempPath, tempLength);
    path += fileName;
    if ((LONGLONG)path.size() >= kLogPathLimit) return false;
    path += L".1.log";
    logPath.swap(path);
    return true;
}

// The line as 8-bit text, LF turned into CR LF and a CR LF at the end, converted
// whole so that a character the code page lacks costs only that character.
std::string EncodeLogLine(const wchar_t* text) {
    std::wstring line;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\n') line += L'\r';
        line += *p;
    }
    line += L"\r\n";
    UINT codePage = ___lc_codepage_func();  // 0 ("C" locale) is the ANSI code page
    int bytes = WideCharToMultiByte(codePage, 0, line.c_str(), (int)line.size(), NULL, 0, NULL, NULL);
    if (bytes <= 0) {
        codePage = CP_ACP;
        bytes = WideCharToMultiByte(codePage, 0, line.c_str(), (int)line.size(), NULL, 0, NULL, NULL);
    }
    std::string out;
    if (bytes <= 0) return out;
    out.resize(bytes);
    WideCharToMultiByte(codePage, 0, line.c_str(), (int)line.size(), &out[0], bytes, NULL, NULL);
    return out;
}

// Appends the bytes with a single write at the end of the file; returns the file
// size afterwards, or -1 when the file cannot be opened or written.
LONGLONG AppendToFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, NULL);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) ok = FALSE;
    CloseHandle(file);
    return ok ? size.QuadPart : -1;
}

void RotateLog(const std::wstring& path) {
    std::wstring older(path);
    older[older.rfind(L'1')] = L'2';
    DeleteFileW(older.c_str());
    MoveFileW(path.c_str(), older.c_str());
}

}  // namespace

void __cdecl WriteLog(const wchar_t* format, ...) {
    if (!format) return;
    DWORD lastError = GetLastError();
    // msvcrt leaves a cut (or failed) output unterminated: the zero-filled buffer
    // keeps its last character for the terminator.
    wchar_t buffer[kLogBufferChars] = {0};
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, kLogBufferChars - 1, format, args);
    va_end(args);

    std::wstring path;
    if (GetLogPath(path)) {
        std::string bytes = EncodeLogLine(buffer);
        if (AppendToFile(path, bytes) > kLogRotateSize) RotateLog(path);
    }
    SetLastError(lastError);
}

void WriteLogEvent(const char* module, int line, const wchar_t* message) {
    DWORD lastError = GetLastError();
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString moduleName(module ? module : "");
    WriteLog(L"%s(%d): %04d/%02d/%02d %02d:%02d:%02d %08x", moduleName.GetString(), line, now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond, lastError);
    WriteLog(L"%s", message ? message : L"");
    SetLastError(lastError);
}

int GlobalHelper::GetPrefLangID() {
    static const struct {
        const wchar_t* name;
        int index;
    } kLanguages[] = {
        {L"English", 0},
        {L"Deutsch", 3},
        {L"Español", 5},
        {L"Français", 2},
        {L"中文(简体)", 4},
        {L"中文(简体", 4},  // accepted without its closing parenthesis as well
        {L"中文(繁體)", 0},
        {L"日本語", 1},
    };
    CString language = g_pref.GetString(L"language");
    for (const auto& entry : kLanguages) {
        if (SameTextNoCase(language, entry.name)) return entry.index;
    }
    ZU_LOG_EVENT(L"lang err");
    return 0;
}
