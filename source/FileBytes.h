// Whole-file reads for the library's parsers of outside files.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string.h>
#include <string>

enum class FileRead {
    Ok,         // bytes hold the whole file
    NotOpened,  // no such file, or it cannot be opened
    Failed      // opened, but larger than the limit or unreadable; bytes are empty
};

FileRead ReadWholeFile(const wchar_t* path, std::string& bytes, unsigned long long limit);

// Little-endian fields of a file's bytes; the caller checks that they lie inside.
inline uint32_t ReadLe32(const std::string& bytes, size_t at) {
    uint32_t v;
    memcpy(&v, bytes.data() + at, 4);
    return v;
}

inline uint16_t ReadLe16(const std::string& bytes, size_t at) {
    uint16_t v;
    memcpy(&v, bytes.data() + at, 2);
    return v;
}
