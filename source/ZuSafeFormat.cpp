// ZuSafeFormat: the argument-checked formatter for outside texts.
#include "ZuSafeFormat.h"

// Fills "%d" and "%s" from a typed argument list, so that a text from outside can never make it
// read an argument that is missing or of another type. A mismatch uses up no argument: "%s %d"
// with the single number 5 gives "%s 5".
CString ZuSafeFormat::Format(const wchar_t* format, std::initializer_list<ZuFormatArg> args) {
    CString out;
    if (!format) return out;
    const ZuFormatArg* next = args.begin();
    for (const wchar_t* p = format; *p; ++p) {
        if (p[0] != L'%') {
            out += *p;
            continue;
        }
        if (p[1] == L'%') {
            out += L'%';
            ++p;
            continue;
        }
        const bool wantsNumber = p[1] == L'd', wantsText = p[1] == L's';
        if ((wantsNumber || wantsText) && next != args.end() && next->isText == wantsText) {
            if (wantsText) {
                out += next->text ? next->text : L"";
            } else {
                CString number;
                number.Format(L"%d", next->number);
                out += number;
            }
            ++next;
            ++p;
            continue;
        }
        out += *p;  // not a conversion this formatter takes: the "%" stays as text
    }
    return out;
}
