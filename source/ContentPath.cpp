// Plain names and paths that stay inside their folder.
#include "ContentPath.h"

namespace {

// Decides whether a name may become part of a file path. Join cuts a relative path at its
// separators and passes each part to IsPlainName, which checks length, characters and ending and
// then rules out device names through IsDeviceName. IsLangCode is a separate test that works from
// a list of allowed characters.
const int kMaxNameLength = 128;
const int kMaxLangCodeLength = 16;

// The system opens these as devices whatever folder or extension goes with them.
bool IsDeviceName(const CString& name) {
    CString base = name;
    const int dot = base.Find(L'.');
    if (dot >= 0) base = base.Left(dot);
    // For "com1 .txt" the cut at the first dot leaves "com1 ", and only the trimmed "com1" matches
    // below.
    base.TrimRight(L" ");
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* device : kDevices)
        if (base.CompareNoCase(device) == 0) return true;
    if (base.GetLength() != 4) return false;
    const CString prefix = base.Left(3);
    const wchar_t digit = base[3];
    // Windows also takes the superscript digits one, two and three as port numbers.
    const bool numbered = (digit >= L'0' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    return numbered && (prefix.CompareNoCase(L"COM") == 0 || prefix.CompareNoCase(L"LPT") == 0);
}

}  // namespace

bool ContentPath::IsPlainName(const CString& name) {
    const int n = name.GetLength();
    if (n == 0 || n > kMaxNameLength) return false;
    for (int i = 0; i < n; ++i) {
        const wchar_t c = name[i];
        if (c < 0x20 || c == 0x7F || wcschr(L"\\/:*?\"<>|", c)) return false;
    }
    const wchar_t last = name[n - 1];
    if (last == L' ' || last == L'.' || name.Find(L"..") >= 0) return false;
    return !IsDeviceName(name);
}

bool ContentPath::IsLangCode(const CString& code) {
    const int n = code.GetLength();
    if (n == 0 || n > kMaxLangCodeLength) return false;
    for (int i = 0; i < n; ++i) {
        const wchar_t c = code[i];
        const bool allowed = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                             c == L'-' || c == L'_';
        if (!allowed) return false;
    }
    return true;
}

bool ContentPath::Join(const CString& folder, const CString& name, CString& path) {
    if (folder.IsEmpty() || name.IsEmpty()) return false;
    // Each component between separators is a plain name: no "..", no root, no drive.
    int start = 0;
    // i runs one past the last character, so the end closes a part as a separator does. A leading,
    // trailing or doubled separator gives an empty part, which IsPlainName refuses.
    for (int i = 0; i <= name.GetLength(); ++i) {
        if (i < name.GetLength() && name[i] != L'\\' && name[i] != L'/') continue;
        if (!IsPlainName(name.Mid(start, i - start))) return false;
        start = i + 1;
    }
    path = folder + L"\\" + name;
    return true;
}
