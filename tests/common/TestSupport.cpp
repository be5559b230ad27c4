// The shared test support, for the test suites and the fuzzing command.
#include "TestSupport.h"
#include <shellapi.h>
#include <algorithm>
#include <climits>

// Gives tests private surroundings and ways to inspect what they produced. The scope classes
// change process-wide or window state when constructed and undo it when destroyed, so they have to
// be destroyed in the reverse order of their construction. Surface and the bitmap helpers make and
// read pixels for drawing checks, while the remaining functions handle files, count live GDI
// handles and count MFC assertions. The registry redirection, the temporary-folder variables and
// the assertion counter are shared by the whole process, so tests that use them cannot run side by
// side on threads.
RegistrySandbox::RegistrySandbox() {
    wchar_t name[96];
    static LONG counter = 0;
    swprintf(name, 96, L"Software\\OrvaleTestSandbox\\%lu_%ld", GetCurrentProcessId(), InterlockedIncrement(&counter));
    m_name = name;
    HKEY real = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_ALL_ACCESS, &real);
    // Clears what an earlier process with the same id may have left, so the sandbox starts empty.
    RegDeleteTreeW(real, m_name.c_str());
    RegCreateKeyExW(real, m_name.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &m_root, NULL);
    RegCloseKey(real);
    RegOverridePredefKey(HKEY_CURRENT_USER, m_root);
}

RegistrySandbox::~RegistrySandbox() {
    // Lifted before the delete, since m_name is a path below the real hive.
    RegOverridePredefKey(HKEY_CURRENT_USER, NULL);
    RegCloseKey(m_root);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_name.c_str());
}

namespace {
const wchar_t* const kTempVariables[2] = {L"TMP", L"TEMP"};
}

TempFolderScope::TempFolderScope(const wchar_t* folder) {
    // Remembers whether a variable had a value, so that the destructor can remove one that was
    // unset instead of leaving it empty.
    for (int i = 0; i < 2; ++i) m_hadSaved[i] = GetEnvironmentVariableW(kTempVariables[i], m_saved[i], MAX_PATH) > 0;
    PointAt(folder);
}

TempFolderScope::~TempFolderScope() {
    for (int i = 0; i < 2; ++i) SetEnvironmentVariableW(kTempVariables[i], m_hadSaved[i] ? m_saved[i] : NULL);
}

void TempFolderScope::PointAt(const wchar_t* folder) {
    // GetTempPathW looks at TMP before TEMP, so both are set. A ScratchDir made while this scope
    // lives is created below the given folder.
    for (const wchar_t* name : kTempVariables) SetEnvironmentVariableW(name, folder);
}

InsideOuterWindow::InsideOuterWindow(CWnd& inner, const CRect& placement) : m_inner(inner) {
    m_outer.CreateEx(0, AfxRegisterWndClass(0), L"outer", WS_POPUP | WS_VISIBLE, 10, 10, 700, 500, NULL, NULL);
    // The style has to change from popup to child before SetParent; the destructor goes the other
    // way, first the parent, then the style.
    m_inner.ModifyStyle(WS_POPUP, WS_CHILD);
    m_inner.SetParent(&m_outer);
    // The placement is now relative to the outer window's client area. That window has no border
    // and stands at (10, 10), so a placement at (30, 40) lands at (40, 50) on the screen.
    m_inner.MoveWindow(&placement);
}

InsideOuterWindow::~InsideOuterWindow() {
    m_inner.SetParent(NULL);
    m_inner.ModifyStyle(WS_CHILD, WS_POPUP);
    // Destroying a window destroys its children too, so the inner window must have left by now. It
    // is only borrowed and must outlive this object.
    m_outer.DestroyWindow();
}

// Screen coordinates even for a child window, whose own position is relative to its parent.
CPoint ScreenTopLeft(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect.TopLeft();
}

ScratchDir::ScratchDir() {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    static LONG counter = 0;
    m_path.Format(L"%sorvale_test_%lu_%ld", tmp, GetCurrentProcessId(), InterlockedIncrement(&counter));
    CreateDirectoryW(m_path, NULL);
}

// Handles still open on files in the folder can keep them from being deleted, so close them before
// this object goes.
ScratchDir::~ScratchDir() {
    std::wstring from(m_path.GetString());
    from.push_back(L'\0');  // double-NUL terminated for the shell
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
}

CString ScratchDir::File(const wchar_t* relative) const {
    CString full = m_path + L"\\" + relative;
    // Each backslash after the root ends a folder that must exist: sub\x.ini creates sub and
    // leaves x.ini to the caller.
    for (int i = m_path.GetLength() + 1; i < full.GetLength(); ++i) {
        if (full[i] == L'\\') CreateDirectoryW(full.Left(i), NULL);
    }
    return full;
}

std::string ReadFileBytes(const wchar_t* path) {
    std::string out;
    // Sharing for writing lets a test read a file that is still open for writing elsewhere,
    // provided that the writer shares reading.
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) return out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, NULL) && got) out.append(buf, got);
    CloseHandle(h);
    return out;
}

bool WriteUtf16File(const wchar_t* path, const std::wstring& text, bool withBom) {
    std::string bytes;
    if (withBom) bytes.append("\xFF\xFE", 2);
    // Two bytes for each wchar_t; embedded NULs are kept and no terminator is added.
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return WriteFileBytes(path, bytes);
}

bool FileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Moves the end of the file without writing data, so large sizes, even beyond 4 GB, are made
// quickly. An existing file is replaced.
bool CreateFileOfSize(const wchar_t* path, long long size) {
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER end;
    end.QuadPart = size;
    BOOL sized = SetFilePointerEx(h, end, NULL, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return sized != FALSE;
}

CString TestBinFolder() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    CString dir(exe);
    // Keeps the trailing backslash, so a file name can be appended directly.
    return dir.Left(dir.ReverseFind(L'\\') + 1);
}

Surface::Surface(int width, int height, COLORREF fill) : m_w(width), m_h(height) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // Top-down rows, which the index arithmetic in At relies on.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    m_dib = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
    m_dc.CreateCompatibleDC(NULL);
    m_old = ::SelectObject(m_dc.GetSafeHdc(), m_dib);
    const DWORD value = ((DWORD)GetRValue(fill) << 16) | ((DWORD)GetGValue(fill) << 8) | GetBValue(fill);
    for (int i = 0; i < width * height; ++i) m_bits[i] = value;
}

Surface::~Surface() {
    ::SelectObject(m_dc.GetSafeHdc(), m_old);
    DeleteObject(m_dib);
}

COLORREF Surface::At(int x, int y) {
    GdiFlush();
    // The caller keeps x and y inside the surface; nothing is checked here. The masks below drop
    // the unused top byte.
    DWORD v = m_bits[y * m_w + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int Surface::Count(COLORREF colour) {
    int n = 0;
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) n += At(x, y) == colour;
    return n;
}

int Surface::CountIn(const CRect& rect, COLORREF colour) {
    int n = 0;
    // Clips the rectangle to the surface, with right and bottom exclusive: columns -2 to 3 count x
    // = 0, 1 and 2.
    for (int y = rect.top < 0 ? 0 : rect.top; y < rect.bottom && y < m_h; ++y)
        for (int x = rect.left < 0 ? 0 : rect.left; x < rect.right && x < m_w; ++x)
            if (At(x, y) == colour) ++n;
    return n;
}

CRect Surface::Bounds(COLORREF colour) {
    // Starts inside out, so the first match sets all four sides.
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
    // The sizes are compared first, so memcmp never runs past the smaller bitmap. All four bytes
    // count, including the top one that At ignores.
    return m_w == other.m_w && m_h == other.m_h && memcmp(m_bits, other.m_bits, (size_t)m_w * m_h * 4) == 0;
}

int LiveGdiObjects() {
    int count = 0;
    // Tries each value as a handle; GetObjectType gives 0 for those that name no object.
    for (UINT_PTR h = 1; h <= 0xFFFF; ++h)
        if (GetObjectType((HGDIOBJ)h)) ++count;
    return count;
}

HBITMAP PatternBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& colour) {
    HDC screen = GetDC(NULL);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(dc, x, y, colour(x, y));
    // Deselected so that the caller, who owns the bitmap and must delete it, can select it
    // elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(NULL, screen);
    return bmp;
}

// The bitmap must not be selected into another device context, as it can be in only one at a time.
// A point outside it gives CLR_INVALID.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

HICON SolidIcon(COLORREF colour) {
    HDC screen = GetDC(NULL);
    HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, NULL);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, image);
    RECT all = {0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    SelectObject(dc, mask);
    PatBlt(dc, 0, 0, 16, 16, BLACKNESS);  // every pixel opaque
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteDC(dc);
    ReleaseDC(NULL, screen);
    ICONINFO info = {TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are freed here; the caller destroys the
    // icon.
    DeleteObject(image);
    DeleteObject(mask);
    return icon;
}

namespace {

// The handler is a plain function with no context argument, so the count lives here.
int g_assertions = 0;
void CountAssertion(const char*, int, const char*) { ++g_assertions; }

}  // namespace

int CountAssertions(const std::function<void()>& action) {
    // Starting from zero makes the result cover this action only; a nested call would reset the
    // outer count.
    g_assertions = 0;
    AFX_ASSERT_HANDLER previous = AfxSetAssertHandler(CountAssertion);
    action();
    AfxSetAssertHandler(previous);
    return g_assertions;
}

