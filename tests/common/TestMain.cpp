// Test entry point and the shared test support.
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <shellapi.h>
#include <algorithm>
#include <climits>

// Keeps tests apart from the user's registry and files, checks drawn pixels in memory, and runs
// the GoogleTest suites. RegistrySandbox and ScratchDir set up their key or folder when
// constructed and remove it when destroyed, with names made from the process id and a counter so
// that parallel runs do not meet. Surface gives drawing code a device context over a bitmap whose
// bits the colour checks read directly. The file helpers report failure through their results and
// do not throw.
RegistrySandbox::RegistrySandbox() {
    wchar_t name[96];
    static LONG counter = 0;
    swprintf(name, 96, L"Software\\OrvaleTestSandbox\\%lu_%ld", GetCurrentProcessId(), InterlockedIncrement(&counter));
    m_name = name;
    HKEY real = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_ALL_ACCESS, &real);
    RegDeleteTreeW(real, m_name.c_str());
    RegCreateKeyExW(real, m_name.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &m_root, NULL);
    RegCloseKey(real);
    RegOverridePredefKey(HKEY_CURRENT_USER, m_root);
}

RegistrySandbox::~RegistrySandbox() {
    // The redirection must end first: the name is relative to the real HKEY_CURRENT_USER, and
    // would otherwise be looked up inside the sandbox. It returns to the real hive, not to an
    // earlier redirection, so sandboxes must not be nested.
    RegOverridePredefKey(HKEY_CURRENT_USER, NULL);
    RegCloseKey(m_root);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_name.c_str());
}

ScratchDir::ScratchDir() {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    static LONG counter = 0;
    // The temporary path already ends in a backslash, so process 1234 gets orvale_test_1234_1
    // directly below it.
    m_path.Format(L"%sorvale_test_%lu_%ld", tmp, GetCurrentProcessId(), InterlockedIncrement(&counter));
    CreateDirectoryW(m_path, NULL);
}

ScratchDir::~ScratchDir() {
    std::wstring from(m_path.GetString());
    from.push_back(L'\0');  // double-NUL terminated for the shell
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // Without FOF_ALLOWUNDO the folder is deleted for good and does not go to the recycle bin.
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
}

CString ScratchDir::File(const wchar_t* relative) const {
    CString full = m_path + L"\\" + relative;
    // Creates the folders on the way but not the last part: for a\b\c.txt it makes a, then a\b.
    // Starting one past the root's length skips the joining backslash, and a folder that already
    // exists does no harm.
    for (int i = m_path.GetLength() + 1; i < full.GetLength(); ++i) {
        if (full[i] == L'\\') CreateDirectoryW(full.Left(i), NULL);
    }
    return full;
}

// A missing file and an empty one both give an empty string; use FileExists to tell them apart.
std::string ReadFileBytes(const wchar_t* path) {
    std::string out;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) return out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, NULL) && got) out.append(buf, got);
    CloseHandle(h);
    return out;
}

bool WriteFileBytes(const wchar_t* path, const std::string& bytes) {
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    // Empty input skips the write and leaves put at 0, which still equals the size, so an empty
    // file counts as success.
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), (DWORD)bytes.size(), &put, NULL);
    CloseHandle(h);
    return ok && put == bytes.size();
}

bool WriteUtf16File(const wchar_t* path, const std::wstring& text, bool withBom) {
    std::string bytes;
    if (withBom) bytes.append("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return WriteFileBytes(path, bytes);
}

// True for folders as well as files.
bool FileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

CString TestBinFolder() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    CString dir(exe);
    return dir.Left(dir.ReverseFind(L'\\') + 1);
}

Surface::Surface(int width, int height, COLORREF fill) : m_w(width), m_h(height) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height puts row 0 at the top, so pixel (x, y) is m_bits[y * m_w + x]; 32-bit rows
    // need no padding.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    m_dib = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
    m_dc.CreateCompatibleDC(NULL);
    m_old = ::SelectObject(m_dc.GetSafeHdc(), m_dib);
    // A COLORREF has red in its low byte, the bitmap has blue there: RGB(255, 0, 128) is stored as
    // 0x00FF0080.
    const DWORD value = ((DWORD)GetRValue(fill) << 16) | ((DWORD)GetGValue(fill) << 8) | GetBValue(fill);
    for (int i = 0; i < width * height; ++i) m_bits[i] = value;
}

Surface::~Surface() {
    ::SelectObject(m_dc.GetSafeHdc(), m_old);
    DeleteObject(m_dib);
}

COLORREF Surface::At(int x, int y) {
    // GDI may batch drawing calls, so they must be finished before the bits are read directly.
    GdiFlush();
    DWORD v = m_bits[y * m_w + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int Surface::Count(COLORREF colour) {
    int n = 0;
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) n += At(x, y) == colour;
    return n;
}

// Right and bottom are exclusive: a single match at (3, 2) gives (3, 2, 4, 3). No match gives an
// empty rectangle at the origin.
CRect Surface::Bounds(COLORREF colour) {
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    bool any = false;
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            if (At(x, y) == colour) {
                any = true;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return any ? box : CRect(0, 0, 0, 0);
}

bool Surface::SameAs(Surface& other) {
    GdiFlush();
    return m_w == other.m_w && m_h == other.m_h && memcmp(m_bits, other.m_bits, (size_t)m_w * m_h * 4) == 0;
}

int LiveGdiObjects() {
    int count = 0;
    for (UINT_PTR h = 1; h <= 0xFFFF; ++h)
        if (GetObjectType((HGDIOBJ)h)) ++count;
    return count;
}

std::string Bmp24File(int width, int height, const std::function<COLORREF(int x, int y)>& colour) {
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes and takes 16.
    const int line = (width * 3 + 3) & ~3;
    std::string b("BM", 2);
    auto put32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    put32(54 + line * height), put16(0), put16(0), put32(54);
    put32(40), put32(width), put32(height), put16(1), put16(24), put32(0), put32(line * height);
    put32(2835), put32(2835), put32(0), put32(0);
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, y);
            row += std::string{(char)GetBValue(c), (char)GetGValue(c), (char)GetRValue(c)};
        }
        row.resize(line, '\0');
        b += row;
    }
    return b;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, which is nonzero when a test fails.
    return RUN_ALL_TESTS();
}
