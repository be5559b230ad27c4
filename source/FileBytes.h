// Whole-file reads for the library's parsers of outside files.
#pragma once

#include <windows.h>
#include <string>

enum class FileRead {
    Ok,         // bytes hold the whole file
    NotOpened,  // no such file, or it cannot be opened
    Failed      // opened, but larger than the limit or unreadable; bytes are empty
};

FileRead ReadWholeFile(const wchar_t* path, std::string& bytes, unsigned long long limit);
