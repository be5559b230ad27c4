// GlobalHelper: the library's stateless helpers (language index, log writer,
// file, path and display operations, and later the drawing operations).
#pragma once

#include "OrvaleDefs.h"
#include <atltypes.h>
#include <ocidl.h>

// Version information of the host's executable, filled by GlobalHelper::GetLocalModuleInfo.
struct structMODULE_INFO {
    DWORD dwProductVersionMS;  // major << 16 | minor
    DWORD dwProductVersionLS;  // release << 16 | build
    WORD wLanguage;            // language and code page of the first translation
    WORD wCodePage;
    CString strCopyright;      // "LegalCopyright" of the US-English Unicode block
};

class ORVALE_API GlobalHelper {
public:
    // Index of the preference "language" in the per-language tables of _AppInfo:
    // 0 English, 1 Japanese, 2 French, 3 German, 4 Simplified Chinese, 5 Spanish.
    // A name outside the known ones gives 0 and writes a "lang err" event.
    static int GetPrefLangID();

    // --- Files, paths, rectangles, dates, monitors and the host's version ---
    // All take UTF-16 text, accept null where a text is expected, report failure by
    // their result and never show a message.

    // TRUE when a file or folder matches the path; wildcards match as in a folder
    // search. FALSE for a null path or one that cannot be searched.
    static BOOL FileExist(const wchar_t* path);
    // Deletes the file or folder and everything below it, silently and for good (not
    // to the recycle bin). Only a fully qualified path below a drive or share root is
    // accepted: empty, relative, root and wildcard paths are refused with FALSE.
    static BOOL DeleteDir(const wchar_t* path);
    // Seam: the shell operation DeleteDir hands its request to (SHFileOperationW),
    // replaceable so that a test can see what would be deleted without deleting it.
    static int (WINAPI* s_pfnShellFileOperation)(LPSHFILEOPSTRUCTW operation);
    // The name with each of / \ | ' : ? * > < and double quote replaced by the
    // replacement character.
    static CString NormalizeFileName(const wchar_t* name, wchar_t replacement);
    // A single file name: not empty; no tab, blank or full stop at either end; none of
    // the characters " * / : < > ? \ |; not a device name (AUX, CON, NUL, PRN, COM0-9,
    // LPT0-9, whole name, any case: "con.txt" is valid).
    static BOOL IsFileNameValid(const wchar_t* name);
    // An absolute folder path "X:\name\name..." shorter than 520 characters whose
    // drive root is accessible and whose components are valid file names; the bare
    // root "X:\" is valid, a trailing or doubled backslash is not.
    static BOOL IsFolderNameValid(const wchar_t* path);
    // The text after the last "\" or "/", or the whole path when there is none.
    static CString ZuUtilGetPathFileName(const wchar_t* path);
    // Creates every missing folder of the path ("/" counts as "\"); a relative path
    // starts at the current directory, "\\server\" and "X:\" are taken as existing.
    // false at the first folder that can be neither created nor found; folders created
    // before stay.
    static bool ZuUtilCreateDirectory(const wchar_t* path);
    // Creates the folders before each "\" (failures ignored), then the path itself:
    // 1 created, -1 it already existed, 0 failed.
    static int CreateDirectoryR(const wchar_t* path);
    // Creates the file's folders and the file (an existing file keeps its contents);
    // true when both succeed.
    static bool ZuUtilCreateFile(const wchar_t* path);
    // The path itself, or the first of name001.ext, name002.ext, ... beside it, that
    // names no existing file or folder. A bare name stays relative. Empty when the
    // path has no file name, holds wildcards, or cannot be searched (invalid name,
    // denied folder): an empty result never names a file that exists.
    static CString GenUniquePathName(const wchar_t* path);
    // Parses "left,top,right,bottom"; the text after the last comma is always the
    // bottom ("1,2" gives left 1 and bottom 2), missing fields are 0.
    static RECT S2Rect(const wchar_t* text);
    // "left,top,right,bottom".
    static CString Rect2S(const RECT& rect);
    // Local midnight (standard time) of a "YYYY-MM-DD" date with the year from 1970 to
    // the current year, month 1-12 and day 1-31; the time value 0 for anything else.
    static CTime StrToCTime(const wchar_t* text);
    // Right and bottom of the bounding box of all monitors, or of all their work areas.
    static CSize GetValidDisplaySize();
    static CSize GetValidWorkAreaSize();
    // Clips the anchor to the monitors' bounding box (written back) and moves rect,
    // keeping its size, below the anchor (left- then right-aligned) or above it
    // (likewise), whichever first keeps both of its corners on a monitor; below and
    // left-aligned when none does.
    static void GetValidDisplayRect(CRect& anchor, CRect& rect);
    // Version information of the application's executable: 0 when its path cannot be
    // found; 1 otherwise, the record untouched when the file has no version resource.
    static BOOL GetLocalModuleInfo(structMODULE_INFO& info);
    // Dispatches the messages waiting in the calling thread's queue and returns once
    // it is empty; a WM_QUIT met on the way is posted again and ends the call.
    static void YieldTime();
    // 1 on the NT family, 2 on a Windows 95 family of version 4 or later, 0 before.
    static int IsWindowsNTor9x();

    // --- HTTP ---

    // Downloads an http:// address with a GET (user agent null: "Mozilla/4.0
    // (compatible; MSIE 6.0; Windows NT 5.1)"), following up to 10 redirects (301,
    // 302, 303) to http:// addresses only, with the system's credentials dialog on
    // 401. Without a local file the body, read as UTF-8, goes to text; with one, it
    // goes to a temporary file in the target's folder that takes the target's name
    // only once the whole body is there. 0 on success; -1 for a final status other
    // than 200 or a local file that cannot be made; 2 for any other failure (no
    // connection, a broken or cut reply, a bad redirect, credentials refused).
    // Shows no message of its own.
    static int GetHTTPFile(const wchar_t* url, const wchar_t* localFile, CString& text,
                           const wchar_t* userAgent = NULL);

    // --- Pictures ---

    // Loads a picture through OLE (BMP, GIF, JPEG, ICO, WMF): with a resource type,
    // the host executable's resource of that type and name, else the whole file.
    // bitsPerPixel above 0 converts it to a one-plane bitmap of that depth first.
    // S_OK also when the resource or file is not there (then *picture is null);
    // E_INVALIDARG for a null name or output; E_FAIL when the data cannot be read as
    // a picture or the conversion fails.
    static HRESULT LoadPicture(const wchar_t* resourceType, const wchar_t* name, int bitsPerPixel,
                               IPicture** picture);
    // The picture file as a DIB section; null on any failure. The caller owns it.
    static HBITMAP LoadPictureEx(const wchar_t* path);
    // A ".bmp" file as a device-dependent bitmap at its natural size; null on failure.
    static HBITMAP LoadBitmapPic(const wchar_t* path);
    // Width and height of the bitmap; 0 x 0 for a null or invalid handle.
    static CSize GetBitmapSize(HBITMAP bitmap);

    // Deletes the bitmap the object holds, loads the file (".bmp" with LoadBitmapPic,
    // other pictures with LoadPictureEx) and attaches it: 1 on success, 0 for a null
    // or empty path (the object is then untouched) or a file that does not load.
    static int LoadBitmapFile(const wchar_t* path, CBitmap& bitmap);

    // The font a skinned control draws with: its parent's answer to WM_GETFONTEX,
    // else the control's own font (WM_GETFONT); null when it has neither.
    static CFont* GetControlFont(HWND control);

    // --- Painting; each composes off screen and copies to the DC once ---

    // Nine-part stretch of the bitmap into the rectangle: corners copied, the split
    // row and column (negative splits count from the far edge) repeated over the
    // extra size, the centre filled with the colour of the pixel at the split point.
    static void FillExtRect(CDC* pDC, CRect& rect, HBITMAP bitmap, int rowSplit, int columnSplit);
    // Tiles the bitmap from the rectangle's top-left corner; the last argument has no
    // effect. A null or empty bitmap draws nothing.
    static void FillRect(CDC* pDC, CRect& rect, HBITMAP bitmap, int unused);
    // Mode 0: the bitmap at its natural size, centred in the rectangle. Any other mode
    // draws the text "Not support" into (0, 0, width, height) instead.
    static void DrawPicture(CDC* pDC, HBITMAP bitmap, RECT* rect, int mode);

    // --- Bitmap operations ---

    // A new screen-compatible bitmap of newWidth x newHeight holding the source
    // shrunk by area averaging (every source pixel adds its value, weighted by the
    // share of it that falls on each destination pixel). Null for a zero size, a
    // size larger than the source in either direction, a source line too long for
    // the 16-bit line length (above 21844 pixels), or an unreadable source. The
    // caller owns the result; the source is not changed.
    static HBITMAP ShrinkBitmap(HBITMAP source, WORD newWidth, WORD newHeight);
    // A window region covering every pixel of a 24-bit ".bmp" file that is not the
    // transparent colour (0x00BBGGRR), row by row from the top. maxWidth and
    // maxHeight (-1: no limit) limit the area read. Null for files shorter than 55
    // bytes, without "BM", unreadable, or whose header's pixel offset, size and bit
    // count do not fit the file; also for top-down files and bit counts outside 24 to
    // 32, whose rows cannot be read as bottom-up 24-bit pixels. The caller owns the
    // region.
    static HRGN CreateRGNFromFile(const wchar_t* path, COLORREF transparent, int unused1, int unused2,
                                  int maxWidth, int maxHeight);
};

// Appends one printf-style line to the library's log "<library file>.1.log" in the
// temporary folder. Output longer than 1023 characters is cut; the line is stored
// as 8-bit text of the runtime locale's code page and ends in CR LF. Once the file
// exceeds 8192 bytes it becomes "<library file>.2.log", replacing the older one.
// Safe from any thread; failures are silent.
ORVALE_API void __cdecl WriteLog(const wchar_t* format, ...);

// Writes the two-line event of a reporting site: the header
// "module(line): yyyy/mm/dd hh:mm:ss lasterror" and then the message line (null or
// empty: an empty line). The thread's last-error code is read first, so call it
// straight after the failing call; the last-error code is left as it was.
ORVALE_API void WriteLogEvent(const char* module, int line, const wchar_t* message);

// Writes an event naming the calling source file by its path as the build recorded
// it, and the line. The library's build records its sources relative to the
// project folder (for example "source/GlobalHelper.cpp"), whatever folder it ran in.
#define ZU_LOG_EVENT(message) WriteLogEvent(__FILE__, __LINE__, (message))
