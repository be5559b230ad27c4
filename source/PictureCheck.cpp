// Structural picture checks. Every read is bounded by the file size, and sizes are
// computed in 64 bits so that no field can wrap them.
#include "PictureCheck.h"
#include <string.h>

namespace {

uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }
uint32_t Be32(const uint8_t* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t n) {
    return size >= n && memcmp(data, magic, n) == 0;
}

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Sub-blocks from at: each a length byte and that many bytes, ended by a zero
// length. Leaves at after the terminator; false when they run past the end.
bool SkipGifSubBlocks(const uint8_t* data, size_t size, size_t& at) {
    for (;;) {
        if (at >= size) return false;
        const size_t length = data[at++];
        if (length == 0) return true;
        if (length > size - at) return false;
        at += length;
    }
}

// A colour table of 2^(n+1) entries follows the block when its flag is set.
bool SkipGifColourTable(uint8_t flags, size_t size, size_t& at) {
    if (!(flags & 0x80)) return true;
    const size_t bytes = (size_t)3 << ((flags & 7) + 1);
    if (bytes > size - at) return false;
    at += bytes;
    return true;
}

bool IsGifImage(const uint8_t* data, size_t size, size_t& at, bool globalTable) {
    if (size - at < 9) return false;
    const uint8_t* d = data + at;
    if (Le16(d + 4) == 0 || Le16(d + 6) == 0) return false;
    const uint8_t flags = d[8];
    at += 9;
    // The decoders index a colour table for every frame without looking.
    if (!(flags & 0x80) && !globalTable) return false;
    if (!SkipGifColourTable(flags, size, at)) return false;
    if (at >= size) return false;
    const uint8_t minCodeSize = data[at++];
    if (minCodeSize < 1 || minCodeSize > 11) return false;
    return SkipGifSubBlocks(data, size, at);
}

// The layout a DIB header (BITMAPINFOHEADER or larger, at h) gives: the bytes of
// its palette and masks, and of its pixel rows (0 for run-length data, whose length
// the header does not give). False for fields no decoder should see.
bool DibLayout(const uint8_t* h, size_t headerSize, int64_t height, uint64_t& palette, uint64_t& pixels) {
    const int64_t width = (int32_t)Le32(h + 4);
    const uint32_t bitCount = Le16(h + 14), compression = Le32(h + 16), colours = Le32(h + 32);
    if (Le16(h + 12) != 1) return false;
    const bool runLength = compression == 1 || compression == 2;
    if (height < 0 && runLength) return false;
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    if (compression > 3) return false;  // RGB, RLE8, RLE4 and bit fields only
    if ((compression == 1 && bitCount != 8) || (compression == 2 && bitCount != 4)) return false;
    if (compression == 3 && bitCount != 16 && bitCount != 32) return false;
    palette = 0;
    if (bitCount <= 8) {
        const uint64_t entries = colours ? colours : (1u << bitCount);
        if (entries > 256) return false;
        palette = entries * 4;
    } else if (compression == 3 && headerSize == 40) {
        palette = 12;  // the three masks
    }
    pixels = runLength ? 0 : (((uint64_t)width * bitCount + 31) / 32) * 4 * (uint64_t)height;
    return true;
}

bool IsIconImage(const uint8_t* d, size_t bytes) {
    if (StartsWith(d, bytes, reinterpret_cast<const char*>(kPngSignature), 8)) return PictureCheck::IsPng(d, bytes);
    if (bytes < 40 || Le32(d) != 40) return false;
    // The height counts the colour rows and the mask rows together.
    const int64_t height = (int32_t)Le32(d + 8);
    if (height <= 0 || height % 2) return false;
    if (Le32(d + 16) != 0) return false;  // icons are never compressed
    uint64_t palette, pixels;
    if (!DibLayout(d, 40, height / 2, palette, pixels)) return false;
    const uint64_t width = Le32(d + 4), mask = ((width + 31) / 32) * 4 * (uint64_t)(height / 2);
    return 40 + palette + pixels + mask <= bytes;
}

// The players index the parameters of these records by the counts and object
// indexes inside them, not by the record's size: they must fit the record
// (parameters in bytes) and the object table.
bool WmfCountsFit(uint16_t function, const uint8_t* p, uint64_t bytes, uint16_t objects) {
    auto word = [&](uint64_t i) -> uint64_t { return i * 2 + 2 <= bytes ? Le16(p + i * 2) : UINT64_MAX / 4; };
    switch (function) {
    case 0x012D:  // SELECTOBJECT
    case 0x01F0:  // DELETEOBJECT
    case 0x0234:  // SELECTPALETTE
    case 0x012C:  // SELECTCLIPREGION
    case 0x012A:  // INVERTREGION
    case 0x012B:  // PAINTREGION
        return word(0) < objects;  // an index into the object table
    case 0x0228:  // FILLREGION: region, brush
        return word(0) < objects && word(1) < objects;
    case 0x0429:  // FRAMEREGION: region, brush, sizes
        return word(0) < objects && word(1) < objects;
    case 0x0521:  // TEXTOUT: count, the text padded to words, y, x
        return 2 + ((word(0) + 1) & ~1ull) + 4 <= bytes;
    case 0x0A32: {  // EXTTEXTOUT: y, x, count, options, [rectangle], text, [spacing]
        const uint64_t count = word(2), options = word(3);
        const uint64_t rectangle = options & 0x0006 ? 8 : 0;
        return 8 + rectangle + ((count + 1) & ~1ull) <= bytes;
    }
    case 0x0324:  // POLYGON
    case 0x0325:  // POLYLINE
        return 2 + word(0) * 4 <= bytes;
    case 0x0538: {  // POLYPOLYGON: polygon count, point counts, points
        const uint64_t polygons = word(0);
        if (2 + polygons * 2 > bytes) return false;
        uint64_t points = 0;
        for (uint64_t i = 0; i < polygons; ++i) points += word(1 + i);
        return 2 + polygons * 2 + points * 4 <= bytes;
    }
    case 0x00F7:  // CREATEPALETTE: version, count, entries
    case 0x0037:  // SETPALENTRIES: start, count, entries
        return 4 + word(1) * 4 <= bytes;
    default:
        return true;
    }
}

// A span of a record (offset and length from its start) lies inside the record.
bool SpanFits(uint64_t offset, uint64_t length, uint64_t recordBytes) {
    return offset <= recordBytes && length <= recordBytes - offset;
}

// One EMRTEXT at the offset: its string and its spacing array inside the record.
bool EmfTextFits(const uint8_t* r, uint32_t bytes, uint32_t at, uint64_t charBytes) {
    if (!SpanFits(at, 40, bytes)) return false;
    const uint64_t chars = Le32(r + at + 8), offString = Le32(r + at + 12), options = Le32(r + at + 16);
    const uint64_t offDx = Le32(r + at + 36);
    if (chars == 0) return true;
    const uint64_t dxBytes = chars * (options & 0x2000 ? 8 : 4);  // ETO_PDY: pairs
    return SpanFits(offString, chars * charBytes, bytes) && (offDx == 0 || SpanFits(offDx, dxBytes, bytes));
}

// A bitmap inside a record: header and bits inside it, and the bits as many as the
// header says.
bool EmfBitmapFits(const uint8_t* r, uint32_t bytes, uint32_t fields) {
    if (!SpanFits(fields, 16, bytes)) return false;
    const uint64_t offBmi = Le32(r + fields), cbBmi = Le32(r + fields + 4);
    const uint64_t offBits = Le32(r + fields + 8), cbBits = Le32(r + fields + 12);
    if (cbBmi == 0) return true;  // no bitmap (a plain pattern blit)
    if (cbBmi < 40 || !SpanFits(offBmi, cbBmi, bytes) || !SpanFits(offBits, cbBits, bytes)) return false;
    uint64_t palette, pixels;
    const uint8_t* header = r + offBmi;
    if (!DibLayout(header, Le32(header), (int32_t)Le32(header + 8), palette, pixels)) return false;
    return Le32(header) <= cbBmi && pixels <= cbBits;
}

// An object index of a record: inside the handle table (whose entry 0 is the
// metafile itself), or, where a record may select them, a stock object.
bool EmfObjectFits(uint64_t index, uint32_t handles, bool stockAllowed) {
    if (stockAllowed && (index & 0x80000000u)) return (index & 0x7FFFFFFFu) <= 0x20;
    return index >= 1 && index < handles;
}

// The players index the parameters of these records by the counts, offsets and
// object indexes inside them, not by the record's size.
bool EmfRecordFits(uint32_t type, const uint8_t* r, uint32_t bytes, uint32_t handles) {
    auto field = [&](uint32_t at) -> uint64_t { return at + 4 <= bytes ? Le32(r + at) : UINT32_MAX; };
    switch (type) {
    case 37: case 48:  // SELECTOBJECT, SELECTPALETTE
        return EmfObjectFits(field(8), handles, true);
    case 38: case 39: case 40: case 49: case 50: case 51: case 82: case 95: case 99: case 100:
        // pens, brushes, fonts, palettes and colour spaces made, changed or deleted
        return EmfObjectFits(field(8), handles, false);
    case 71: case 72:  // FILLRGN, FRAMERGN: region data and a brush
        return EmfObjectFits(field(28), handles, true) && SpanFits(32, field(24), bytes);
    case 73: case 74:  // INVERTRGN, PAINTRGN
        return SpanFits(28, field(24), bytes);
    case 75:  // EXTSELECTCLIPRGN
        return SpanFits(16, field(8), bytes);
    case 2: case 3: case 4: case 5: case 6:  // poly-lines, polygons and Béziers
        return 28 + field(24) * 8 <= bytes;
    case 85: case 86: case 87: case 88: case 89:  // their 16-bit forms
        return 28 + field(24) * 4 <= bytes;
    case 7: case 8:  // poly-poly-lines and poly-polygons
        return 32 + field(24) * 4 + field(28) * 8 <= bytes;
    case 90: case 91:
        return 32 + field(24) * 4 + field(28) * 4 <= bytes;
    case 56: return 28 + field(24) * 9 <= bytes;  // POLYDRAW
    case 92: return 28 + field(24) * 5 <= bytes;  // POLYDRAW16
    case 83: return EmfTextFits(r, bytes, 36, 1);  // EXTTEXTOUTA
    case 84: return EmfTextFits(r, bytes, 36, 2);  // EXTTEXTOUTW
    case 76: case 77: return EmfBitmapFits(r, bytes, 84);  // BITBLT, STRETCHBLT
    case 80: case 81: return EmfBitmapFits(r, bytes, 48);  // SETDIBITSTODEVICE, STRETCHDIBITS
    case 93: case 94:  // CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT
        return EmfObjectFits(field(8), handles, false) && EmfBitmapFits(r, bytes, 16);
    case 96: case 97: {  // POLYTEXTOUTA/W: several texts
        const uint64_t texts = field(36);
        if (!SpanFits(40, texts * 40, bytes)) return false;
        for (uint64_t i = 0; i < texts; ++i)
            if (!EmfTextFits(r, bytes, (uint32_t)(40 + i * 40), type == 96 ? 1 : 2)) return false;
        return true;
    }
    default:
        return true;
    }
}

}  // namespace

PictureCheck::Format PictureCheck::Check(const uint8_t* data, size_t size) {
    if (!data) return NotAPicture;
    if (StartsWith(data, size, "BM", 2)) return IsBmp(data, size) ? Bmp : NotAPicture;
    if (StartsWith(data, size, "\0\0\1\0", 4) || StartsWith(data, size, "\0\0\2\0", 4))
        return IsIcon(data, size) ? Icon : NotAPicture;
    if (StartsWith(data, size, "GIF8", 4)) return IsGif(data, size) ? Gif : NotAPicture;
    if (StartsWith(data, size, "\xFF\xD8", 2)) return IsJpeg(data, size) ? Jpeg : NotAPicture;
    if (StartsWith(data, size, reinterpret_cast<const char*>(kPngSignature), 8)) return IsPng(data, size) ? Png : NotAPicture;
    if (StartsWith(data, size, "\xD7\xCD\xC6\x9A", 4)) return IsPlaceableWmf(data, size) ? Wmf : NotAPicture;
    if (StartsWith(data, size, "\x01\0\0\0", 4)) return IsEmf(data, size) ? Emf : NotAPicture;
    return NotAPicture;
}

bool PictureCheck::IsBmp(const uint8_t* b, size_t size) {
    if (size < 14 + 12 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offBits = Le32(b + 10), infoSize = Le32(b + 14);
    uint64_t headerEnd = 14 + (uint64_t)infoSize;
    if (infoSize == 12) {
        // The old core header: 16-bit sizes, three-byte palette entries.
        const int64_t width = Le16(b + 18), height = (int16_t)Le16(b + 20);
        const uint32_t bitCount = Le16(b + 24);
        if (Le16(b + 22) != 1 || width == 0 || height <= 0) return false;
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
        const uint64_t palette = bitCount <= 8 ? (uint64_t)3 << bitCount : 0;
        const uint64_t line = (((uint64_t)width * bitCount + 31) / 32) * 4;
        return headerEnd + palette <= size && offBits >= headerEnd && offBits <= size &&
               line * (uint64_t)height <= size - offBits;
    }
    if (infoSize < 40 || infoSize > 124 || headerEnd > size) return false;
    uint64_t palette, pixels;
    if (!DibLayout(b + 14, infoSize, (int32_t)Le32(b + 22), palette, pixels)) return false;
    if (headerEnd + palette > size || offBits < headerEnd || offBits > size) return false;
    if (pixels == 0) return offBits < size;  // run-length data: at least one byte of it
    return pixels <= size - offBits;
}

bool PictureCheck::IsGif(const uint8_t* data, size_t size) {
    if (size < 13 || (memcmp(data, "GIF87a", 6) != 0 && memcmp(data, "GIF89a", 6) != 0)) return false;
    if (Le16(data + 6) == 0 || Le16(data + 8) == 0) return false;
    const bool globalTable = (data[10] & 0x80) != 0;
    size_t at = 13;
    if (!SkipGifColourTable(data[10], size, at)) return false;
    bool image = false;
    while (at < size) {
        const uint8_t block = data[at++];
        if (block == 0x3B) return image;
        if (block == 0x2C) {
            if (!IsGifImage(data, size, at, globalTable)) return false;
            image = true;
        } else if (block == 0x21) {
            if (at >= size) return false;
            ++at;  // the extension's label
            if (!SkipGifSubBlocks(data, size, at)) return false;
        } else {
            return false;
        }
    }
    return false;  // no trailer
}

bool PictureCheck::IsJpeg(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    bool frame = false, scan = false;
    while (at < size) {
        if (data[at] != 0xFF) {
            // Entropy-coded data follows a scan up to the next marker.
            if (!scan) return false;
            ++at;
            continue;
        }
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) return false;
        const uint8_t marker = data[at++];
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)) {
            // A stuffed byte or a restart marker inside the scan data.
            if (!scan) return false;
            continue;
        }
        if (marker == 0xD9) return frame && scan;
        if (marker == 0xD8 || marker == 0x01) return false;
        if (size - at < 2) return false;
        const size_t length = (size_t)data[at] << 8 | data[at + 1];
        if (length < 2 || length > size - at) return false;
        const uint8_t* segment = data + at + 2;
        const size_t body = length - 2;
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (body < 6) return false;
            const unsigned components = segment[5];
            if ((segment[0] != 8 && segment[0] != 12) || components < 1 || components > 4) return false;
            if ((segment[1] << 8 | segment[2]) == 0 || (segment[3] << 8 | segment[4]) == 0) return false;
            if (body != 6 + 3 * (size_t)components) return false;
            frame = true;
        } else if (marker == 0xDA) {
            if (!frame || body < 1) return false;
            const unsigned components = segment[0];
            if (components < 1 || components > 4 || body != 4 + 2 * (size_t)components) return false;
            scan = true;
        }
        at += length;
    }
    return false;  // no end-of-image marker
}

bool PictureCheck::IsPng(const uint8_t* data, size_t size) {
    if (!StartsWith(data, size, reinterpret_cast<const char*>(kPngSignature), 8)) return false;
    size_t at = 8;
    bool header = false, imageData = false;
    while (size - at >= 12) {
        const uint32_t length = Be32(data + at);
        const uint8_t* type = data + at + 4;
        if (length > 0x7FFFFFFF || length > size - at - 12) return false;
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
        const uint8_t* body = data + at + 8;
        if (!header) {
            if (memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            const uint32_t width = Be32(body), height = Be32(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            if (width == 0 || height == 0 || width > 0x8000 || height > 0x8000) return false;
            const bool depthFits = colour == 0   ? depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16
                                   : colour == 3 ? depth == 1 || depth == 2 || depth == 4 || depth == 8
                                   : colour == 2 || colour == 4 || colour == 6 ? depth == 8 || depth == 16
                                                                               : false;
            if (!depthFits || body[10] != 0 || body[11] != 0 || body[12] > 1) return false;
            header = true;
        } else if (memcmp(type, "IHDR", 4) == 0) {
            return false;
        } else if (memcmp(type, "IDAT", 4) == 0) {
            imageData = true;
        } else if (memcmp(type, "IEND", 4) == 0) {
            return imageData;
        }
        at += 12 + (size_t)length;
    }
    return false;  // no end chunk
}

bool PictureCheck::IsIcon(const uint8_t* data, size_t size) {
    if (size < 6 + 16 || Le16(data) != 0) return false;
    const uint16_t type = Le16(data + 2), count = Le16(data + 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + (size_t)count * 16 > size) return false;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + 6 + (size_t)i * 16;
        const uint64_t bytes = Le32(entry + 8), offset = Le32(entry + 12);
        if (bytes == 0 || offset < 6 + (uint64_t)count * 16 || offset + bytes > size) return false;
        if (!IsIconImage(data + offset, (size_t)bytes)) return false;
    }
    return true;
}

bool PictureCheck::IsPlaceableWmf(const uint8_t* data, size_t size) {
    const size_t kPlaceable = 22, kHeader = 18;
    if (size < kPlaceable + kHeader || Le32(data) != 0x9AC6CDD7) return false;
    // The handle field is zero in a file; the decoders take any other value for a handle.
    if (Le16(data + 4) != 0 || Le16(data + 14) == 0) return false;
    const int16_t left = (int16_t)Le16(data + 6), top = (int16_t)Le16(data + 8);
    const int16_t right = (int16_t)Le16(data + 10), bottom = (int16_t)Le16(data + 12);
    if (right == left || bottom == top) return false;
    const uint8_t* h = data + kPlaceable;
    const uint16_t fileType = Le16(h), headerWords = Le16(h + 2), version = Le16(h + 4);
    if ((fileType != 1 && fileType != 2) || headerWords != 9 || (version != 0x100 && version != 0x300)) return false;
    const uint64_t totalWords = Le32(h + 6);
    if (totalWords * 2 > size - kPlaceable || totalWords * 2 < kHeader) return false;
    const size_t end = kPlaceable + (size_t)totalWords * 2;
    size_t at = kPlaceable + kHeader;
    while (end - at >= 6) {
        const uint64_t words = Le32(data + at);
        const uint16_t function = Le16(data + at + 4);
        if (words < 3 || words * 2 > end - at) return false;
        if (function == 0) return true;  // the end record
        if (!WmfCountsFit(function, data + at + 6, words * 2 - 6, Le16(h + 10))) return false;
        at += (size_t)words * 2;
    }
    return false;  // no end record
}

bool PictureCheck::IsEmf(const uint8_t* data, size_t size) {
    const size_t kHeader = 88;
    if (size < kHeader || Le32(data) != 1 || memcmp(data + 40, " EMF", 4) != 0) return false;
    const uint32_t headerSize = Le32(data + 4), totalBytes = Le32(data + 48);
    if (headerSize < kHeader || headerSize % 4 || headerSize > totalBytes || totalBytes > size) return false;
    const uint32_t descriptionChars = Le32(data + 60), descriptionOffset = Le32(data + 64);
    if (descriptionChars && (descriptionOffset < kHeader ||
                             (uint64_t)descriptionOffset + (uint64_t)descriptionChars * 2 > headerSize))
        return false;
    if (Le16(data + 56) == 0) return false;  // the handle table holds at least the default object
    size_t at = headerSize;
    while (totalBytes - at >= 8) {
        const uint32_t type = Le32(data + at), bytes = Le32(data + at + 4);
        if (bytes < 8 || bytes % 4 || bytes > totalBytes - at) return false;
        if (type == 14) return true;  // EMR_EOF
        if (type == 1 || type == 0 || type > 122) return false;
        if (!EmfRecordFits(type, data + at, bytes, Le16(data + 56))) return false;
        at += bytes;
    }
    return false;  // no end record
}
