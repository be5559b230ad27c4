// A console program for the child-process tests. Its arguments are commands, run
// in order:
//   echo TEXT      writes TEXT and a line feed to standard output
//   err TEXT       writes TEXT and a line feed to standard error
//   flood N        writes N bytes of the stdout pattern to standard output and, at
//                  the same time, N bytes of the stderr pattern to standard error
//   readn N        copies N bytes of standard input (fewer at its end) to standard output
//   waitq          reads standard input until a "q" arrives (or its end)
//   spawn          starts a copy of itself running "waitq" that inherits the three
//                  streams, and goes on without waiting for it
//   sleep MS       waits MS milliseconds, deaf to everything
//   exit N         ends with exit code N
// The patterns are those of TestChildPattern.h. Streams are written with WriteFile,
// so nothing is buffered or translated.
#include <windows.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include "TestChildPattern.h"

namespace {

bool WriteAll(HANDLE h, const void* data, DWORD size) {
    const char* p = static_cast<const char*>(data);
    while (size) {
        DWORD put = 0;
        if (!WriteFile(h, p, size, &put, NULL) || put == 0) return false;
        p += put;
        size -= put;
    }
    return true;
}

void WriteLine(DWORD stream, const wchar_t* text) {
    char bytes[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes - 1, NULL, NULL);
    if (n <= 0) return;
    bytes[n - 1] = '\n';
    WriteAll(GetStdHandle(stream), bytes, (DWORD)n);
}

struct Flood {
    HANDLE stream;
    unsigned long long bytes;
    int which;
};

DWORD WINAPI FloodThread(void* arg) {
    Flood* f = static_cast<Flood*>(arg);
    char block[65536];
    for (unsigned long long at = 0; at < f->bytes;) {
        DWORD n = (DWORD)(f->bytes - at < sizeof block ? f->bytes - at : sizeof block);
        for (DWORD i = 0; i < n; ++i) block[i] = (char)TestChildPatternByte(f->which, at + i);
        if (!WriteAll(f->stream, block, n)) return 1;
        at += n;
    }
    return 0;
}

void FloodBoth(unsigned long long bytes) {
    Flood out = {GetStdHandle(STD_OUTPUT_HANDLE), bytes, 0};
    Flood err = {GetStdHandle(STD_ERROR_HANDLE), bytes, 1};
    HANDLE t = CreateThread(NULL, 0, FloodThread, &err, 0, NULL);
    FloodThread(&out);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
}

void CopyInputToOutput(unsigned long bytes) {
    char buf[4096];
    DWORD got = 0;
    while (bytes && ReadFile(GetStdHandle(STD_INPUT_HANDLE), buf, bytes < sizeof buf ? bytes : sizeof buf, &got, NULL) &&
           got) {
        WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), buf, got);
        bytes -= got;
    }
}

void WaitForQ() {
    char c = 0;
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &got, NULL) && got)
        if (c == 'q') return;
}

void SpawnWaitingCopy() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    wchar_t command[MAX_PATH + 16];
    swprintf(command, MAX_PATH + 16, L"\"%ls\" waitq", exe);
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    if (CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        const wchar_t* cmd = argv[i];
        const wchar_t* arg = i + 1 < argc ? argv[i + 1] : L"";
        if (!wcscmp(cmd, L"echo")) WriteLine(STD_OUTPUT_HANDLE, arg), ++i;
        else if (!wcscmp(cmd, L"err")) WriteLine(STD_ERROR_HANDLE, arg), ++i;
        else if (!wcscmp(cmd, L"flood")) FloodBoth(_wcstoui64(arg, NULL, 10)), ++i;
        else if (!wcscmp(cmd, L"readn")) CopyInputToOutput(wcstoul(arg, NULL, 10)), ++i;
        else if (!wcscmp(cmd, L"waitq")) WaitForQ();
        else if (!wcscmp(cmd, L"spawn")) SpawnWaitingCopy();
        else if (!wcscmp(cmd, L"sleep")) Sleep(wcstoul(arg, NULL, 10)), ++i;
        else if (!wcscmp(cmd, L"exit")) ExitProcess((UINT)wcstoul(arg, NULL, 10));
    }
    return 0;
}
