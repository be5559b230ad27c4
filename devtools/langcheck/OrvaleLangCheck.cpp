// The language checker for translators:
//   OrvaleLangCheck FILE.lang [REFERENCE.lang [HOST.rc]]
//       reports what is wrong or missing in FILE.lang as "file:line: error|warning:
//       text" lines; exits 1 when there are errors, 2 on bad arguments.
//   OrvaleLangCheck /miss lang_miss.txt [OUT.lang]
//       turns a miss report into ready-to-translate entries (to OUT.lang, or to the
//       standard output as UTF-8).
#include "LangCheck.h"
#include <stdio.h>

namespace {

int Miss(int argc, wchar_t** argv) {
    std::wstring lang;
    if (!LangCheck::MissToLang(argv[2], lang)) {
        PrintUtf8Line(CString(argv[2]) + L":0: error: cannot be read");
        return 1;
    }
    if (argc < 4) {
        PrintUtf8Line(CString(lang.c_str() + 1));
        return 0;
    }
    FILE* out = _wfopen(argv[3], L"wb");
    if (!out) {
        PrintUtf8Line(CString(argv[3]) + L":0: error: cannot be written");
        return 1;
    }
    fwrite(lang.data(), sizeof(wchar_t), lang.size(), out);
    fclose(out);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && wcscmp(argv[1], L"/miss") == 0) return Miss(argc, argv);
    if (argc < 2 || argc > 4 || argv[1][0] == L'/') {
        fputs("usage: OrvaleLangCheck FILE.lang [REFERENCE.lang [HOST.rc]]\n"
              "       OrvaleLangCheck /miss lang_miss.txt [OUT.lang]\n",
              stderr);
        return 2;
    }
    LangCheck check;
    check.Check(argv[1], argc > 2 ? argv[2] : L"", argc > 3 ? argv[3] : L"");
    for (const LangFinding& finding : check.Findings()) PrintUtf8Line(finding.Format());
    fflush(stdout);
    return check.Errors() ? 1 : 0;
}
