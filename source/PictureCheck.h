// Structural checks of picture files before a platform decoder sees them: the
// decoders fault on some malformed files, so only files whose structure holds reach them.
#pragma once

#include <stddef.h>
#include <stdint.h>

class PictureCheck {
public:
    enum Format { NotAPicture, Bmp, Gif, Jpeg, Png, Icon, Wmf, Emf };

    // The format the bytes name by their signature, when its structure holds
    // throughout the file; NotAPicture for anything else.
    static Format Check(const uint8_t* data, size_t size);

    // Headers, palette and pixel rows inside the file.
    static bool IsBmp(const uint8_t* data, size_t size);
    // Header, logical screen, a colour table for every frame, blocks up to the trailer.
    static bool IsGif(const uint8_t* data, size_t size);
    // Segments with their lengths inside the file, a frame header before the first
    // scan, up to the end-of-image marker.
    static bool IsJpeg(const uint8_t* data, size_t size);
    // Chunks inside the file, the image header first, image data, the end chunk.
    static bool IsPng(const uint8_t* data, size_t size);
    // Icons and cursors: directory entries and each entry's image inside the file.
    static bool IsIcon(const uint8_t* data, size_t size);
    // Placeable metafile: its header, the metafile header and every record inside,
    // with the counts of text, polygon and palette records inside their record and
    // object indexes inside the object table.
    static bool IsPlaceableWmf(const uint8_t* data, size_t size);
    // Enhanced metafile: its header record and every record inside, with the counts
    // and offsets of polygon, text and bitmap records inside their record and object
    // indexes inside the handle table.
    static bool IsEmf(const uint8_t* data, size_t size);
};
