// Whole-file reads.
#include "FileBytes.h"

// Reads a file whose size is within limit into bytes; a larger file, a failed read or an early end
// gives Failed, and bytes is then empty.
FileRead ReadWholeFile(const wchar_t* path, std::string& bytes, unsigned long long limit) {
    bytes.clear();
    if (!path) return FileRead::NotOpened;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (file == INVALID_HANDLE_VALUE) return FileRead::NotOpened;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && (unsigned long long)size.QuadPart <= limit;
    if (ok && size.QuadPart > 0) {
        bytes.resize((size_t)size.QuadPart);
        size_t total = 0;
        DWORD got = 0;
        // One ReadFile may deliver less than asked; got is 0 when the file ends before the size
        // taken above.
        while (total < bytes.size() && ReadFile(file, &bytes[total], (DWORD)(bytes.size() - total), &got, NULL) && got)
            total += got;
        ok = total == bytes.size();
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok ? FileRead::Ok : FileRead::Failed;
}
