// ZuSafeFormat: formats texts that translators or hosts provide (language entries,
// skin keys) with a fixed list of arguments, taking only "%d", "%s" and "%%".
#pragma once

#include "OrvaleDefs.h"
#include <initializer_list>

// One argument: a number for "%d" or a text for "%s".
struct ZuFormatArg {
    ZuFormatArg(int value) : isText(false), number(value), text(NULL) {}
    ZuFormatArg(const wchar_t* value) : isText(true), number(0), text(value) {}
    bool isText;
    int number;
    const wchar_t* text;  // borrowed for the call
};

class ORVALE_API ZuSafeFormat {
public:
    // "%d" takes the next argument when it is a number, "%s" when it is a text, "%%"
    // is one "%". Any other conversion, and one whose argument is missing or of the
    // other kind, stays as plain text, so the format can never read or write memory
    // of its own choosing. A null format gives an empty text.
    static CString Format(const wchar_t* format, std::initializer_list<ZuFormatArg> args);
};
