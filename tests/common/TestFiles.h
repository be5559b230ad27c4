// File helpers shared by the tests and the benchmarks (header-only, so that the
// benchmarks need no test runtime): writing bytes and 24-bit ".bmp" files.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <functional>
#include <string>

inline bool WriteFileBytes(const wchar_t* path, const std::string& bytes) {
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), (DWORD)bytes.size(), &put, NULL);
    CloseHandle(h);
    return ok && put == bytes.size();
}

// A 24-bit bottom-up ".bmp" file of width x height whose pixel (x, y), counted from
// the top, is colour(x, y).
inline std::string Bmp24File(int width, int height, const std::function<COLORREF(int x, int y)>& colour) {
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
