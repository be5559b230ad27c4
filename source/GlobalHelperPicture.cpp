// Picture loading of GlobalHelper: OLE pictures from files or resources, and the
// bitmap loaders the skinned windows use.
#include "GlobalHelper.h"
#include "FileBytes.h"
#include "PictureCheck.h"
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

// Only data whose structure holds reaches the platform's decoders, which fault on
// some malformed files; anything else is logged and refused.
bool IsCheckedPicture(const std::string& data, bool bmpOnly) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const bool ok = bmpOnly ? PictureCheck::IsBmp(bytes, data.size())
                            : PictureCheck::Check(bytes, data.size()) != PictureCheck::NotAPicture;
    if (!ok) ZU_LOG_EVENT(L"not a picture");
    return ok;
}

HRESULT PictureFromData(const std::string& data, IPicture** picture) {
    if (!IsCheckedPicture(data, false)) return E_FAIL;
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
    if (ReadPictureData(NULL, path, data) != FileRead::Ok || !IsCheckedPicture(data, true)) return NULL;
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
