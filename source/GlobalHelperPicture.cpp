// Picture loading of GlobalHelper: OLE pictures from files or resources, and the
// bitmap loaders the skinned windows use.
#include "GlobalHelper.h"
#include "FileBytes.h"
#include <ole2.h>
#include <olectl.h>
#include <string.h>
#include <stdint.h>
#include <string>

namespace {

// The picture data: a resource of the host's executable, or the whole file.
// NotOpened when it is not there (which the caller reports as success without a
// picture); Failed when it is there but cannot be read, or is too large.
FileRead ReadPictureData(const wchar_t* type, const wchar_t* name, std::string& data) {
    if (type) {
        HMODULE host = GetModuleHandleW(NULL);
        HRSRC res = FindResourceW(host, name, type);
        if (!res) return FileRead::NotOpened;
        HGLOBAL loaded = LoadResource(host, res);
        const void* bytes = loaded ? LockResource(loaded) : NULL;
        DWORD size = SizeofResource(host, res);
        if (!bytes) return FileRead::Failed;
        data.assign(static_cast<const char*>(bytes), size);
        return FileRead::Ok;
    }
    return ReadWholeFile(name, data, 0x3FFFFFFF);
}

// A ".bmp" whose headers the file backs: the platform's decoders read past the end
// of some malformed files, so those never reach them.
bool IsPlausibleBmp(const std::string& b) {
    if (b.size() < 14 + 12) return false;
    const uint32_t offBits = ReadLe32(b, 10), infoSize = ReadLe32(b, 14);
    int64_t width, height;
    uint32_t bitCount, compression = 0, colours = 0;
    if (infoSize == 12) {
        width = ReadLe16(b, 18);
        height = (int16_t)ReadLe16(b, 20);
        if (ReadLe16(b, 22) != 1) return false;
        bitCount = ReadLe16(b, 24);
    } else if (infoSize >= 40 && infoSize <= 124 && b.size() >= 14 + (size_t)infoSize) {
        width = (int32_t)ReadLe32(b, 18);
        height = (int32_t)ReadLe32(b, 22);
        if (ReadLe16(b, 26) != 1) return false;
        bitCount = ReadLe16(b, 28);
        compression = ReadLe32(b, 30);
        colours = ReadLe32(b, 46);
    } else {
        return false;
    }
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    if (compression > 3) return false;  // RGB, RLE8, RLE4 and bit fields only
    uint64_t palette = 0;
    if (bitCount <= 8) {
        uint64_t entries = colours ? colours : (1u << bitCount);
        if (entries > 256) return false;
        palette = entries * (infoSize == 12 ? 3 : 4);
    }
    if (14 + (uint64_t)infoSize + palette > b.size() || offBits > b.size() || offBits < 14 + infoSize) return false;
    if (compression == 1 || compression == 2) return offBits < b.size();
    const uint64_t line = (((uint64_t)width * bitCount + 31) / 32) * 4;
    return line * (uint64_t)height <= b.size() - offBits;
}

// An icon or cursor file whose directory entries lie inside the file.
bool IsPlausibleIcon(const std::string& b) {
    if (b.size() < 6 + 16) return false;
    const uint16_t count = ReadLe16(b, 4);
    if (count == 0 || 6 + (size_t)count * 16 > b.size()) return false;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + (size_t)i * 16;
        const uint64_t bytes = ReadLe32(b, entry + 8), offset = ReadLe32(b, entry + 12);
        if (bytes == 0 || offset < 6 + (uint64_t)count * 16 || offset + bytes > b.size()) return false;
    }
    return true;
}

bool StartsWith(const std::string& b, const char* magic, size_t n) { return b.size() >= n && memcmp(b.data(), magic, n) == 0; }

// Only data in a format the picture loader reads, with a plausible header, reaches
// it: its decoders are not all safe against arbitrary bytes.
bool IsKnownPictureFormat(const std::string& b) {
    if (StartsWith(b, "BM", 2)) return IsPlausibleBmp(b);
    if (StartsWith(b, "\0\0\1\0", 4) || StartsWith(b, "\0\0\2\0", 4)) return IsPlausibleIcon(b);
    if (StartsWith(b, "GIF87a", 6) || StartsWith(b, "GIF89a", 6)) return b.size() >= 13;
    if (StartsWith(b, "\xFF\xD8\xFF", 3)) return b.size() >= 4;
    if (StartsWith(b, "\x89PNG\r\n\x1A\n", 8)) return b.size() >= 33;
    if (StartsWith(b, "\xD7\xCD\xC6\x9A", 4)) return b.size() >= 22 + 18;  // placeable metafile
    if (StartsWith(b, "\x01\0\0\0", 4)) return b.size() >= 88 && memcmp(b.data() + 40, " EMF", 4) == 0;
    return false;
}

HRESULT PictureFromData(const std::string& data, IPicture** picture) {
    if (!IsKnownPictureFormat(data)) return E_FAIL;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, data.size());
    if (!memory) return E_FAIL;
    void* bytes = GlobalLock(memory);
    memcpy(bytes, data.data(), data.size());
    GlobalUnlock(memory);
    IStream* stream = NULL;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return E_FAIL;
    }
    HRESULT hr = OleLoadPicture(stream, (LONG)data.size(), FALSE, IID_IPicture, (void**)picture);
    stream->Release();
    if (FAILED(hr) || !*picture) {
        *picture = NULL;
        return E_FAIL;
    }
    return S_OK;
}

HBITMAP PictureBitmap(IPicture* picture) {
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP) return NULL;
    if (FAILED(picture->get_Handle(&handle))) return NULL;
    return (HBITMAP)(UINT_PTR)handle;
}

// A copy of the picture's bitmap with one plane and the given depth, as a new
// picture that owns it.
HRESULT ConvertDepth(IPicture* source, int bitsPerPixel, IPicture** converted) {
    HBITMAP original = PictureBitmap(source);
    BITMAP info;
    if (!original || !GetObjectW(original, sizeof info, &info)) return E_FAIL;
    HBITMAP target = CreateBitmap(info.bmWidth, info.bmHeight, 1, bitsPerPixel, NULL);
    if (!target) return E_FAIL;
    HDC screen = GetDC(NULL);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    ReleaseDC(NULL, screen);
    HGDIOBJ oldFrom = SelectObject(from, original);
    HGDIOBJ oldTo = SelectObject(to, target);
    // A depth the display cannot select fails instead of copying nothing.
    bool ok = oldFrom && oldTo && BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    if (oldFrom) SelectObject(from, oldFrom);
    if (oldTo) SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    if (!ok) {
        DeleteObject(target);
        return E_FAIL;
    }
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof desc;
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = target;
    if (FAILED(OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)converted)) || !*converted) {
        DeleteObject(target);
        *converted = NULL;
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace

HRESULT GlobalHelper::LoadPicture(const wchar_t* resourceType, const wchar_t* name, int bitsPerPixel,
                                  IPicture** picture) {
    if (!name || !picture) return E_INVALIDARG;
    *picture = NULL;
    std::string data;
    FileRead read = ReadPictureData(resourceType, name, data);
    if (read == FileRead::NotOpened) return S_OK;
    if (read != FileRead::Ok) return E_FAIL;
    IPicture* loaded = NULL;
    if (FAILED(PictureFromData(data, &loaded))) return E_FAIL;
    if (bitsPerPixel < 1) {
        *picture = loaded;
        return S_OK;
    }
    HRESULT hr = ConvertDepth(loaded, bitsPerPixel, picture);
    loaded->Release();
    return hr;
}

HBITMAP GlobalHelper::LoadPictureEx(const wchar_t* path) {
    IPicture* picture = NULL;
    if (FAILED(LoadPicture(NULL, path, 0, &picture)) || !picture) return NULL;
    HBITMAP source = PictureBitmap(picture);
    HBITMAP copy = source ? (HBITMAP)CopyImage(source, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION) : NULL;
    picture->Release();
    return copy;
}

HBITMAP GlobalHelper::LoadBitmapPic(const wchar_t* path) {
    if (!path || !*path) return NULL;
    std::string data;
    if (ReadPictureData(NULL, path, data) != FileRead::Ok || !IsPlausibleBmp(data)) return NULL;
    // The common case, an uncompressed file with a BITMAPINFOHEADER, is made into a
    // screen-compatible bitmap straight from the bytes already read, as the system's
    // loader would, so the file is read once; the other layouts (core headers,
    // compressed or bit-field files) go to the system's loader, which reads the file
    // a second time after the check above.
    if (ReadLe32(data, 14) == sizeof(BITMAPINFOHEADER) && ReadLe32(data, 30) == BI_RGB) {
        const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(data.data() + 14);
        const void* bits = data.data() + ReadLe32(data, 10);
        HDC screen = GetDC(NULL);
        HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
        ReleaseDC(NULL, screen);
        if (bitmap) return bitmap;
    }
    return (HBITMAP)LoadImageW(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}

CSize GlobalHelper::GetBitmapSize(HBITMAP bitmap) {
    BITMAP info;
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}
