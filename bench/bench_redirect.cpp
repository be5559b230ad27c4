// ZuRedirect reading 100 MB from each output stream of a child against a plain loop
// of synchronous reads on anonymous pipes from the same child. Prints figures;
// asserts nothing.
#include <Orvale.h>
#include "BenchClock.h"
#include <stdio.h>
#include <string>

namespace {

// Decimal megabytes, matching the division by 1e6 in main: both streams together print as 200 MB.
const unsigned long long kBytes = 100ull * 1000 * 1000;  // per stream

// Builds the path from the benchmark's own folder, so the current directory doesn't matter. The
// erase keeps the last backslash, and the quotes hold a path with spaces together.
std::wstring ChildCommand() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    std::wstring dir(exe);
    dir.erase(dir.find_last_of(L'\\') + 1);
    return L"\"" + dir + L"OrvaleTestChild.exe\" flood " + std::to_wstring(kBytes);
}

class CountingRedirect : public ZuRedirect {
public:
    // Both output handlers add to this one total, atomically, so they may run at the same time.
    volatile LONG64 received = 0;
    // Manual reset: once set it stays set, so the wait succeeds even if the child ends before the
    // wait begins.
    HANDLE ended = CreateEventW(NULL, TRUE, FALSE, NULL);
    ~CountingRedirect() override {
        // Done here and not left to the base destructor, which runs when the overrides and this
        // class's members are already gone. The event is closed after it, because OnChildTerminate
        // sets it.
        TerminateChildProcess(65535);
        CloseHandle(ended);
    }

protected:
    void OnChildStdOutWrite(BYTE*, DWORD n) override { InterlockedAdd64(&received, n); }
    void OnChildStdErrWrite(BYTE*, DWORD n) override { InterlockedAdd64(&received, n); }
    void OnChildTerminate(int) override { SetEvent(ended); }
};

double Redirected(unsigned long long& bytes) {
    CountingRedirect child;
    // The clock covers starting the child, as it does in Plain. A result of 0 tells main that the
    // start failed.
    double t0 = Now();
    if (!child.StartChildProcess(ChildCommand().c_str())) return 0;
    WaitForSingleObject(child.ended, INFINITE);
    double seconds = Now() - t0;
    bytes = (unsigned long long)child.received;
    return seconds;
}

struct PlainReader {
    HANDLE pipe;
    unsigned long long bytes;
};

DWORD WINAPI ReadLoop(void* arg) {
    PlainReader* r = static_cast<PlainReader*>(arg);
    // One block per thread, so the two readers don't overwrite each other's data.
    static thread_local char block[16 * 1024];
    DWORD got = 0;
    while (ReadFile(r->pipe, block, sizeof block, &got, NULL) && got) r->bytes += got;
    return 0;
}

double Plain(unsigned long long& bytes) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inherit, 64 * 1024);
    CreatePipe(&errRead, &errWrite, &inherit, 64 * 1024);
    // The pipes are created inheritable for the sake of the write ends; the read ends are taken
    // out again so that the child gets no copies of them.
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = outWrite;
    si.hStdError = errWrite;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    // A modifiable string, because CreateProcessW may write into its command line buffer.
    std::wstring command = ChildCommand();
    double t0 = Now();
    if (!CreateProcessW(NULL, &command[0], NULL, NULL, TRUE, CREATE_NEW_CONSOLE, NULL, NULL, &si, &pi)) return 0;
    // The child now has its own copies. If these stayed open, the pipes would never break after
    // its exit and ReadLoop would wait forever.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    PlainReader readers[2] = {{outRead, 0}, {errRead, 0}};
    // One thread per stream: a single loop stuck on one pipe would let the other fill up, and the
    // child would block writing to it.
    HANDLE threads[2] = {CreateThread(NULL, 0, ReadLoop, &readers[0], 0, NULL),
                         CreateThread(NULL, 0, ReadLoop, &readers[1], 0, NULL)};
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    WaitForSingleObject(pi.hProcess, INFINITE);
    double seconds = Now() - t0;
    for (HANDLE h : {threads[0], threads[1], outRead, errRead, pi.hProcess, pi.hThread}) CloseHandle(h);
    bytes = readers[0].bytes + readers[1].bytes;
    return seconds;
}

}  // namespace

int main() {
    unsigned long long oursBytes = 0, plainBytes = 0;
    double plain = Plain(plainBytes);
    double ours = Redirected(oursBytes);
    if (ours <= 0 || plain <= 0) {
        printf("ZuRedirect benchmark: the child did not start\n");
        return 1;
    }
    double oursRate = oursBytes / ours / 1e6, plainRate = plainBytes / plain / 1e6;
    printf("ZuRedirect: %.0f MB in %.2f s, %.0f MB/s; plain pipe loop: %.0f MB in %.2f s, %.0f MB/s; "
           "ratio %.2fx (target >= 0.8x)\n",
           oursBytes / 1e6, ours, oursRate, plainBytes / 1e6, plain, plainRate, oursRate / plainRate);
    return 0;
}
