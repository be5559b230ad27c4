// CStringT's string resources of one module and its message formatting.
#include "afx.h"

// Reads strings from a module's string table and expands message templates through FormatMessage,
// for wide and narrow text. Results come back through a std string reference. Both
// AfxStringFormatMessage overloads answer an empty template themselves and pass others to
// FormatWith, which copies the system's buffer and then frees it.
BOOL AfxLoadStringFrom(HINSTANCE hInstance, UINT nID, std::wstring& text) {
    text.clear();
    // Strings live in blocks of sixteen: block n holds ids 16(n-1) .. 16n-1.
    if (!hInstance || !FindResourceW(hInstance, MAKEINTRESOURCEW((nID >> 4) + 1), (LPCWSTR)RT_STRING)) return FALSE;
    const wchar_t* res = NULL;
    // A size of 0 makes LoadStringW store a pointer to the resource itself in res. That text need
    // not be terminated, so len must bound the copy.
    int len = LoadStringW(hInstance, nID, (LPWSTR)&res, 0);
    if (len <= 0 || !res) return FALSE;
    text.assign(res, len);
    return TRUE;
}

namespace {

template <class Char, class Format>
BOOL FormatWith(Format format, const Char* fmt, va_list* args, std::basic_string<Char>& out) {
    Char* buffer = NULL;
    DWORD n = format(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, fmt, 0, 0, (Char*)&buffer, 0, args);
    if (!buffer) {
        out.clear();
        return n == 0 && GetLastError() == ERROR_SUCCESS;
    }
    out.assign(buffer, n);
    LocalFree(buffer);
    return TRUE;
}

}  // namespace

BOOL AfxStringFormatMessage(const wchar_t* fmt, va_list* args, std::wstring& out) {
    if (!*fmt) { out.clear(); return TRUE; }
    return FormatWith<wchar_t>(::FormatMessageW, fmt, args, out);
}

BOOL AfxStringFormatMessage(const char* fmt, va_list* args, std::string& out) {
    if (!*fmt) { out.clear(); return TRUE; }
    return FormatWith<char>(::FormatMessageA, fmt, args, out);
}
