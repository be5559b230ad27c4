// String buffers of CStringT. Kept in a unit of their own so that the shared empty
// buffer is opaque to the inlined string code.
#include "afx.h"
#include <stdlib.h>

void* AfxStringAllocData(size_t bytes) {
    void* data = malloc(bytes);
    if (!data) abort();  // out of memory: there is no failure result for a string
    return data;
}

void AfxStringFreeData(void* data) { free(data); }

void* AfxStringEmptyChars() {
    // Header (reference count -1: never freed, length 0, room 0) and a terminator
    // wide enough for both character types.
    static struct {
        LONG refs;
        int length;
        int capacity;
        wchar_t chars[1];
    } nil = {-1, 0, 0, {0}};
    return nil.chars;
}
