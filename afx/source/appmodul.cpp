// The entry point of applications built on the layer: WinMain hands over to the
// application object through AfxWinMain.
#include "afxwin.h"

// The command line without the program's own name, as WinMain receives it.
static LPWSTR ArgumentsOf(LPWSTR cmd) {
    bool quoted = false;
    while (*cmd && (quoted || (*cmd != L' ' && *cmd != L'\t'))) {
        if (*cmd == L'"') quoted = !quoted;
        ++cmd;
    }
    while (*cmd == L' ' || *cmd == L'\t') ++cmd;
    return cmd;
}

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, ArgumentsOf(GetCommandLineW()), nCmdShow);
}
