// The skin checker for skin authors:
//   OrvaleSkinCheck SKIN_FOLDER [/button FILE]...
//       reports what the library will do with the skin as "file:line: error|warning|
//       note: text" lines; FILE names a host's button bitmap in the folder (four
//       frames down; the demo's is button.bmp, checked when present). Exits 1 when
//       there are errors, 2 on bad arguments.
#include "SkinCheck.h"
#include <stdio.h>

int wmain(int argc, wchar_t** argv) {
    std::vector<CString> buttons;
    for (int i = 2; i + 1 < argc && wcscmp(argv[i], L"/button") == 0; i += 2) buttons.push_back(argv[i + 1]);
    if (argc < 2 || argv[1][0] == L'/' || argc != 2 + 2 * (int)buttons.size()) {
        fputs("usage: OrvaleSkinCheck SKIN_FOLDER [/button FILE]...\n", stderr);
        return 2;
    }
    CString folder = argv[1];
    folder.TrimRight(L"\\/");
    if (buttons.empty() && GetFileAttributesW(folder + L"\\button.bmp") != INVALID_FILE_ATTRIBUTES)
        buttons.push_back(L"button.bmp");
    SkinReference reference;
    if (!reference.LoadFromResource(NULL, 1)) {
        fputs("OrvaleSkinCheck: the built-in key reference is missing\n", stderr);
        return 2;
    }
    SkinCheck check(reference);
    check.Check(folder, buttons);
    for (const CheckFinding& finding : check.Findings()) PrintUtf8Line(finding.Format());
    fflush(stdout);
    return check.Errors() ? 1 : 0;
}
