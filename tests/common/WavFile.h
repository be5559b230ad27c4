// RIFF/WAVE files made in memory for the sound tests.
#pragma once

#include <windows.h>
#include <mmreg.h>
#include <stdint.h>
#include <string>

// A RIFF chunk: id, little-endian size, body, pad byte for an odd size.
inline std::string RiffChunk(const char* id, const std::string& body) {
    uint32_t size = (uint32_t)body.size();
    std::string chunk(id, 4);
    chunk.append(reinterpret_cast<const char*>(&size), 4);
    chunk += body;
    if (size & 1) chunk.push_back('\0');
    return chunk;
}

// The 16 bytes every format starts with; the block align and byte rate follow from
// channels and bits unless given.
inline std::string WavFormat(WORD tag, WORD channels, DWORD rate, WORD bits, WORD blockAlign = 0xFFFF,
                             DWORD byteRate = 0xFFFFFFFF) {
    if (blockAlign == 0xFFFF) blockAlign = (WORD)(channels * bits / 8);
    if (byteRate == 0xFFFFFFFF) byteRate = rate * blockAlign;
    std::string f;
    auto put = [&](const void* p, size_t n) { f.append(static_cast<const char*>(p), n); };
    put(&tag, 2), put(&channels, 2), put(&rate, 4), put(&byteRate, 4), put(&blockAlign, 2), put(&bits, 2);
    return f;
}

// Sample bytes of a recognisable pattern.
inline std::string WavData(size_t bytes) {
    std::string d(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) d[i] = (char)((i * 7 + i / 256) & 0xFF);
    return d;
}

inline std::string WavFile(const std::string& formatChunkBody, const std::string& data, const char* form = "WAVE") {
    return RiffChunk("RIFF", std::string(form, 4) + RiffChunk("fmt ", formatChunkBody) + RiffChunk("data", data));
}
