// The byte patterns the test child writes, so that a reader can check every byte
// of a long stream without keeping it. Stream 0 is standard output, 1 standard error.
#pragma once

inline unsigned char TestChildPatternByte(int stream, unsigned long long offset) {
    // Periods prime to each other and to the read sizes, so that a lost or doubled
    // block shows at once.
    return stream == 0 ? (unsigned char)(offset % 251) : (unsigned char)((offset % 241) ^ 0xA5);
}
