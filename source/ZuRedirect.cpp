// ZuRedirect: the child's pipes, its start, the two reader threads and the watcher.
#include "ZuRedirect.h"

#include <process.h>
#include <tlhelp32.h>
#include <algorithm>
#include <vector>

namespace {

// Runs a child program with its three standard streams redirected to pipes and hands its output to
// hooks as it arrives. StartChildProcess makes the pipes, starts the child and then three threads:
// a reader for each output pipe and a watcher that waits for the child's end. The watcher lets the
// readers drain the pipes, settles the exit code and only then calls the end hook, so the hooks
// for output and end run on these threads, not on the caller's. A new start first joins the old
// threads and closes the old handles, because both runs use the same members.
const DWORD kHookBlock = 256;          // at most this many bytes per hook call
const DWORD kReadBlock = 16 * 1024;    // bytes per read: each read costs a system call
const DWORD kPipeBuffer = 64 * 1024;   // room for a burst of output while a hook works
const DWORD kPoliteQuitMs = 2000;

// NULL is the one mark for "no handle" in this class, so a second call on the same handle does
// nothing. A call that answers INVALID_HANDLE_VALUE must have its result turned into NULL before
// it gets here.
void CloseAndClear(HANDLE& h) {
    if (h) CloseHandle(h);
    h = NULL;
}

// An output pipe whose parent end is read with overlapped I/O, so that a reader can
// be told to give up while it waits; anonymous pipes cannot do that. The child's end
// is inheritable, the parent's is not.
bool CreateOutputPipe(HANDLE& parentRead, HANDLE& childWrite) {
    static volatile LONG s_counter = 0;
    wchar_t name[96];
    // The process id and the counter together keep the names of live pipes apart: the second pipe
    // made by process 1234 ends in "1234.2". The counter is interlocked because two objects may
    // start children at the same time.
    swprintf(name, 96, L"\\\\.\\pipe\\Orvale.Redirect.%lu.%ld", GetCurrentProcessId(),
             InterlockedIncrement(&s_counter));
    // The first and only instance, connected at once: nobody else can take it.
    parentRead = CreateNamedPipeW(name, PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                  PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, kPipeBuffer, kPipeBuffer, 0,
                                  NULL);
    if (parentRead == INVALID_HANDLE_VALUE) {
        parentRead = NULL;
        return false;
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    childWrite = CreateFileW(name, GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, &inherit, OPEN_EXISTING, 0, NULL);
    if (childWrite == INVALID_HANDLE_VALUE) {
        childWrite = NULL;
        CloseAndClear(parentRead);
        return false;
    }
    return true;
}

// CreatePipe makes both ends inheritable here, so the write end is duplicated without inheritance
// and the first handle closed. A child that inherited a write end of its own input would never see
// that input end, even after the parent closed its side.
bool CreateInputPipe(HANDLE& childRead, HANDLE& parentWrite) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE write = NULL;
    if (!CreatePipe(&childRead, &write, &inherit, 0)) return false;
    BOOL ok = DuplicateHandle(GetCurrentProcess(), write, GetCurrentProcess(), &parentWrite, 0, FALSE,
                              DUPLICATE_SAME_ACCESS);
    CloseHandle(write);
    if (!ok) {
        parentWrite = NULL;
        CloseAndClear(childRead);
    }
    return ok != FALSE;
}

bool WriteAll(HANDLE h, const char* data, DWORD size) {
    while (size) {
        DWORD put = 0;
        // A write may take only part of the data, so the loop goes on from where it stopped. A
        // write that takes nothing counts as a failure, or the loop would never end.
        if (!WriteFile(h, data, size, &put, NULL) || put == 0) return false;
        data += put;
        size -= put;
    }
    return true;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND hWnd, LPARAM lParam) {
    WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid != search->processId) return TRUE;
    // Returning FALSE stops the enumeration, so the first top-level window of the process is the
    // one that is kept.
    search->found = hWnd;
    return FALSE;
}

}  // namespace

DWORD ZuRedirect::s_dwDrainBoundMs = 5000;

ZuRedirect::ZuRedirect()
    : m_hStopEvent(NULL), m_hChildStdinRd(NULL), m_hChildStdoutWr(NULL), m_hChildStderrWr(NULL),
      m_hStdinWrite(NULL), m_hStdoutRead(NULL), m_hStderrRead(NULL), m_hStdOutThread(NULL),
      m_hStdErrThread(NULL), m_hProcessThread(NULL), m_hProcess(NULL), m_pi(), m_bRunning(FALSE),
      m_dwExitCode(0), m_dwPriority(NORMAL_PRIORITY_CLASS), m_dwAffinity(0xFFFFFFFF), m_hStopReaders(NULL),
      m_bStoppedFromOutside(FALSE), m_bReadersCalledOff(FALSE), m_dwReaderIds(), m_dwWatcherId(0), m_nChildCodePage(CP_OEMCP) {}

ZuRedirect::~ZuRedirect() {
    // The order matters: the child is ended first so that the threads have a reason to finish,
    // they are joined while their pipes and events still exist, and the handles go last.
    TerminateChildProcess(65535);
    JoinThreads();
    CloseStreams();
    CloseAndClear(m_hProcess);
}

void ZuRedirect::OnChildStarted(LPCTSTR) {}
void ZuRedirect::OnChildStdOutWrite(BYTE*, DWORD) {}
void ZuRedirect::OnChildStdErrWrite(BYTE*, DWORD) {}
void ZuRedirect::OnChildTerminate(int) {}

BOOL ZuRedirect::IsChildRunning() const {
    // The process handle is asked directly, because m_bRunning stays TRUE until the watcher has
    // drained the output. The child can be gone while its end is not yet reported.
    return m_hProcess && WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT;
}

BOOL ZuRedirect::StartChildProcess(LPCTSTR lpszCmdLine, BOOL bShowChildWindow, int nPriority,
                                   DWORD dwAffinityMask) {
    if (IsChildRunning()) return FALSE;
    // The last child's threads have ended or are about to; its handles go now.
    JoinThreads();
    CloseStreams();
    CloseAndClear(m_hProcess);
    m_pi = PROCESS_INFORMATION();

    if (CreateStreams())
        m_pi = LaunchRedirectedChild(lpszCmdLine, m_hChildStdoutWr, m_hChildStdinRd, m_hChildStderrWr,
                                     bShowChildWindow);
    // Only the child may hold these: a reader sees the end of its pipe once the
    // child's copy is the last one and the child is gone.
    CloseAndClear(m_hChildStdinRd);
    CloseAndClear(m_hChildStdoutWr);
    CloseAndClear(m_hChildStderrWr);
    // This one test covers a failed pipe as well as a failed launch, since m_pi is still all zero
    // when CreateStreams fails.
    if (!m_pi.hProcess) {
        CloseStreams();
        ReportStartFailure(lpszCmdLine);
        return FALSE;
    }
    m_hProcess = m_pi.hProcess;
    m_dwPriority = (DWORD)nPriority;
    m_dwAffinity = dwAffinityMask;
    SetPriorityClass(m_hProcess, m_dwPriority);
    ::SetProcessAffinityMask(m_hProcess, m_dwAffinity);

    // These are reset before the threads start: the readers test m_bReadersCalledOff at once, and
    // the watcher decides by m_bStoppedFromOutside whose exit code counts.
    m_dwExitCode = 0;
    m_bStoppedFromOutside = FALSE;
    m_bReadersCalledOff = FALSE;
    m_bRunning = TRUE;
    unsigned id[3] = {0, 0, 0};
    m_hStdOutThread = (HANDLE)_beginthreadex(NULL, 0, staticStdOutThread, this, 0, &id[0]);
    m_hStdErrThread = (HANDLE)_beginthreadex(NULL, 0, staticStdErrThread, this, 0, &id[1]);
    m_dwReaderIds[0] = id[0];
    m_dwReaderIds[1] = id[1];
    if (m_hStdOutThread && m_hStdErrThread)
        m_hProcessThread = (HANDLE)_beginthreadex(NULL, 0, staticProcessThread, this, 0, &id[2]);
    m_dwWatcherId = id[2];
    if (!m_hProcessThread) {
        // No watcher, no report: the child goes and the start failed.
        TerminateProcess(m_hProcess, 1);
        // Both signals are needed. The event wakes a reader that is waiting for data; the flag
        // stops one that is busy in a hook and comes back to the top of its loop.
        InterlockedExchange(&m_bReadersCalledOff, TRUE);
        SetEvent(m_hStopReaders);
        JoinThreads();
        CloseStreams();
        CloseAndClear(m_hProcess);
        m_bRunning = FALSE;
        return FALSE;
    }
    OnChildStarted(lpszCmdLine);
    return TRUE;
}

bool ZuRedirect::CreateStreams() {
    // Both events are manual-reset, so that one SetEvent on m_hStopReaders reaches both readers.
    // If a later step fails, whatever was already made stays in the members and the caller clears
    // it with CloseStreams.
    m_hStopEvent = CreateEventW(NULL, TRUE, FALSE, NULL);
    m_hStopReaders = CreateEventW(NULL, TRUE, FALSE, NULL);
    return m_hStopEvent && m_hStopReaders && CreateInputPipe(m_hChildStdinRd, m_hStdinWrite) &&
           CreateOutputPipe(m_hStdoutRead, m_hChildStdoutWr) && CreateOutputPipe(m_hStderrRead, m_hChildStderrWr);
}

void ZuRedirect::CloseStreams() {
    CloseAndClear(m_hChildStdinRd);
    CloseAndClear(m_hChildStdoutWr);
    CloseAndClear(m_hChildStderrWr);
    CloseAndClear(m_hStdinWrite);
    CloseAndClear(m_hStdoutRead);
    CloseAndClear(m_hStderrRead);
    CloseAndClear(m_hStopEvent);
    CloseAndClear(m_hStopReaders);
}

void ZuRedirect::ReportStartFailure(LPCTSTR lpszCmdLine) {
    CString text;
    text.Format(L"Unable to start %s\n", lpszCmdLine ? lpszCmdLine : L"");
    // The hook gets the UTF-16 bytes of the text without the closing zero: for "a.exe" that is 22
    // characters, so 44 bytes. It runs on the thread that called StartChildProcess.
    OnChildStdOutWrite((BYTE*)text.GetBuffer(), (DWORD)(text.GetLength() * sizeof(wchar_t)));
    text.ReleaseBuffer();
}

PROCESS_INFORMATION ZuRedirect::LaunchRedirectedChild(LPCTSTR lpszCmdLine, HANDLE hStdOut, HANDLE hStdIn,
                                                      HANDLE hStdErr, BOOL bShowWindow) {
    // An all-zero result means that no child was started; the caller tests hProcess. On success
    // the caller owns the process handle, while the thread handle is closed here because
    // suspending and resuming open threads by id.
    PROCESS_INFORMATION pi = {};
    if (!lpszCmdLine) return pi;
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = bShowWindow ? SW_SHOW : SW_HIDE;
    si.hStdInput = hStdIn;
    si.hStdOutput = hStdOut;
    si.hStdError = hStdErr;
    // CreateProcessW may write into its command line.
    std::vector<wchar_t> commandLine(lpszCmdLine, lpszCmdLine + wcslen(lpszCmdLine) + 1);
    if (!CreateProcessW(NULL, commandLine.data(), NULL, NULL, TRUE, CREATE_NEW_CONSOLE, NULL, NULL, &si, &pi))
        return PROCESS_INFORMATION();
    CloseHandle(pi.hThread);
    pi.hThread = NULL;
    return pi;
}

unsigned __stdcall ZuRedirect::staticStdOutThread(void* pRedirect) {
    ZuRedirect* self = static_cast<ZuRedirect*>(pRedirect);
    return (unsigned)self->StdOutThread(self->m_hStdoutRead);
}

unsigned __stdcall ZuRedirect::staticStdErrThread(void* pRedirect) {
    ZuRedirect* self = static_cast<ZuRedirect*>(pRedirect);
    return (unsigned)self->StdErrThread(self->m_hStderrRead);
}

unsigned __stdcall ZuRedirect::staticProcessThread(void* pRedirect) {
    return (unsigned)static_cast<ZuRedirect*>(pRedirect)->ProcessThread();
}

int ZuRedirect::StdOutThread(HANDLE hStdOutRead) { return ReadPipe(hStdOutRead, &ZuRedirect::OnChildStdOutWrite); }

int ZuRedirect::StdErrThread(HANDLE hStdErrRead) { return ReadPipe(hStdErrRead, &ZuRedirect::OnChildStdErrWrite); }

// Reads until the pipe ends (every writer gone) or the watcher calls the reader off.
int ZuRedirect::ReadPipe(HANDLE hRead, OutputHook hook) {
    BYTE buffer[kReadBlock];
    OVERLAPPED ov = {};
    ov.hEvent = CreateEventW(NULL, TRUE, FALSE, NULL);
    if (!ov.hEvent) return 1;
    bool stop = false;
    while (!stop && !m_bReadersCalledOff) {
        DWORD got = 0;
        // On an overlapped handle a read that must wait fails with ERROR_IO_PENDING. One that
        // completes at once goes straight on to GetOverlappedResult, which supplies the byte count
        // in both cases.
        if (!ReadFile(hRead, buffer, kReadBlock, NULL, &ov)) {
            if (GetLastError() != ERROR_IO_PENDING) break;  // ERROR_BROKEN_PIPE: the end
            HANDLE waits[2] = {ov.hEvent, m_hStopReaders};
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
                CancelIo(hRead);
                stop = true;
            }
        }
        // The waiting call is needed even after CancelIo: until the request has ended, the system
        // may still write to buffer and ov, and both live on this stack. A cancelled read fails
        // here and ends the loop; data that came in just before the cancel is still delivered.
        if (!GetOverlappedResult(hRead, &ov, &got, TRUE)) {
            if (GetLastError() != ERROR_MORE_DATA) break;
        }
        // A read of 600 bytes becomes three hook calls of 256, 256 and 88 bytes. The cut falls at
        // byte counts, so a line or a multibyte character may be split between two calls.
        for (DWORD at = 0; at < got; at += kHookBlock) (this->*hook)(buffer + at, std::min(kHookBlock, got - at));
    }
    CloseHandle(ov.hEvent);
    return 0;
}

int ZuRedirect::ProcessThread() {
    HANDLE waits[2] = {m_hProcess, m_hStopEvent};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    DrainReaders();
    DWORD code = 0;
    // A code given to TerminateChildProcess stays, even if the child quit by itself with another
    // one. In the other case the child's own code is taken.
    if (!m_bStoppedFromOutside && GetExitCodeProcess(m_hProcess, &code)) m_dwExitCode = code;
    InterlockedExchange(&m_bRunning, FALSE);
    // The hook may start the next child: nothing of this object is touched after it.
    OnChildTerminate((int)m_dwExitCode);
    return 0;
}

// Everything the child wrote reaches the hooks before its end is reported; a pipe
// that one of the child's own children keeps open is given up after a while.
void ZuRedirect::DrainReaders() {
    HANDLE readers[2] = {m_hStdOutThread, m_hStdErrThread};
    if (WaitForMultipleObjects(2, readers, TRUE, s_dwDrainBoundMs) == WAIT_TIMEOUT) {
        InterlockedExchange(&m_bReadersCalledOff, TRUE);
        SetEvent(m_hStopReaders);
        // This wait needs no bound, as a called-off reader leaves once its current hook returns.
        // After it no output hook is running, so the end hook really comes last.
        WaitForMultipleObjects(2, readers, TRUE, INFINITE);
    }
}

bool ZuRedirect::OnOwnThread() const {
    // TerminateChildProcess asks this before it waits for the watcher. The watcher waits for the
    // readers, so a hook on a reader thread, or on the watcher itself, would otherwise wait for
    // its own end.
    DWORD me = GetCurrentThreadId();
    return me == m_dwWatcherId || me == m_dwReaderIds[0] || me == m_dwReaderIds[1];
}

void ZuRedirect::JoinThreads() {
    // The watcher stands first because DrainReaders waits on the two reader handles; they must
    // stay open until it has ended.
    HANDLE* threads[3] = {&m_hProcessThread, &m_hStdOutThread, &m_hStdErrThread};
    DWORD ids[3] = {m_dwWatcherId, m_dwReaderIds[0], m_dwReaderIds[1]};
    for (int i = 0; i < 3; ++i) {
        // A hook that starts the next child runs on the last watcher, which then ends
        // by itself without touching the object again.
        if (*threads[i] && ids[i] != GetCurrentThreadId()) WaitForSingleObject(*threads[i], INFINITE);
        CloseAndClear(*threads[i]);
    }
    m_dwWatcherId = m_dwReaderIds[0] = m_dwReaderIds[1] = 0;
}

void ZuRedirect::TerminateChildProcess(DWORD dwExitCode) {
    if (!IsChildRunning()) return;
    // Code and flag are set before the child can end, because the watcher wakes on that end and
    // reads both. Code 2 asks the child to quit first, and it is killed only if it is still
    // running afterwards.
    m_dwExitCode = dwExitCode;
    InterlockedExchange(&m_bStoppedFromOutside, TRUE);
    if (dwExitCode == 2) AskToQuit();
    if (IsChildRunning()) TerminateProcess(m_hProcess, dwExitCode);
    SetEvent(m_hStopEvent);
    if (!OnOwnThread() && m_hProcessThread) WaitForSingleObject(m_hProcessThread, INFINITE);
}

void ZuRedirect::AskToQuit() {
    WindowSearch search = {m_pi.dwProcessId, NULL};
    EnumWindows(FindProcessWindow, (LPARAM)&search);
    // A suspended child could neither handle the message nor read its input, so its threads are
    // resumed before the "q" is sent both ways.
    PauseResumeThreadList(m_pi.dwProcessId, true);
    if (search.found) PostMessageW(search.found, WM_CHAR, 'q', 1);
    if (m_hStdinWrite) WriteAll(m_hStdinWrite, "q", 1);
    WaitForSingleObject(m_hProcess, kPoliteQuitMs);
}

void ZuRedirect::WriteChildStdIn(LPCTSTR lpszText) {
    if (!m_hStdinWrite || !lpszText || !*lpszText) return;
    // With a length of -1 the count includes the closing zero: two ASCII characters give 3, and 2
    // bytes are written. A result of 1 or 0 leaves nothing to send.
    int size = WideCharToMultiByte(m_nChildCodePage, 0, lpszText, -1, NULL, 0, NULL, NULL);
    if (size <= 1) return;
    std::vector<char> bytes(size);
    WideCharToMultiByte(m_nChildCodePage, 0, lpszText, -1, bytes.data(), size, NULL, NULL);
    WriteAll(m_hStdinWrite, bytes.data(), (DWORD)size - 1);
}

BOOL ZuRedirect::SuspendChildProcess() { return m_hProcess && PauseResumeThreadList(m_pi.dwProcessId, false); }

BOOL ZuRedirect::ResumeChildProcess() { return m_hProcess && PauseResumeThreadList(m_pi.dwProcessId, true); }

BOOL ZuRedirect::PauseResumeThreadList(DWORD dwProcessId, bool bResume) {
    // The snapshot lists the threads of the whole system, hence the filter on the owner.
    // Suspensions are counted by Windows, so a thread suspended twice needs two resumes. The
    // result says that the list could be read, not that a thread was changed.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return FALSE;
    THREADENTRY32 entry = {sizeof entry};
    BOOL any = Thread32First(snapshot, &entry);
    for (BOOL more = any; more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != dwProcessId) continue;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        if (bResume)
            ResumeThread(thread);
        else
            SuspendThread(thread);
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return any;
}

BOOL ZuRedirect::SetProcessPriority(DWORD dwPriority) {
    // An unchanged value answers TRUE without a system call, even when there is no child.
    if (dwPriority == m_dwPriority) return TRUE;
    m_dwPriority = dwPriority;
    return m_hProcess && SetPriorityClass(m_hProcess, dwPriority);
}

BOOL ZuRedirect::SetProcessAffinityMask(DWORD dwAffinityMask) {
    if (dwAffinityMask == m_dwAffinity) return TRUE;
    m_dwAffinity = dwAffinityMask;
    return m_hProcess && ::SetProcessAffinityMask(m_hProcess, dwAffinityMask);
}

// The high bit of GetVersion is clear on the NT family.
BOOL ZuRedirect::IsWinNT() { return GetVersion() < 0x80000000; }
