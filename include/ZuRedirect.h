// ZuRedirect: runs a console program with its standard input, output and error on
// pipes, hands what it writes to virtual hooks as it arrives and reports its end.
#pragma once

#include "OrvaleDefs.h"

// Threads: the stdout and stderr readers call their hooks on their own threads,
// concurrently with each other and with the host; the watcher calls
// OnChildTerminate on its thread once both readers have drained their pipes. A
// derived class synchronises its own state (by posting to a window, say), and
// calls TerminateChildProcess in its own destructor while its hooks still exist.
class ORVALE_API ZuRedirect {
public:
    ZuRedirect();
    // Stops a running child (exit code 65535) and joins the three threads.
    virtual ~ZuRedirect();

    // Starts the child with its three streams redirected; nPriority is a priority
    // class. FALSE when the program cannot be started (the hook OnChildStdOutWrite
    // then receives "Unable to start <command line>\n" as UTF-16 bytes) or when a
    // child started before still runs.
    BOOL StartChildProcess(LPCTSTR lpszCmdLine, BOOL bShowChildWindow = FALSE,
                           int nPriority = NORMAL_PRIORITY_CLASS, DWORD dwAffinityMask = 0xFFFFFFFF);
    // Stops the running child; nothing when none runs. Exit code 2 asks politely
    // first: "q" as a character to the child's window and as a byte on its standard
    // input, then up to 2 s for it to go; a child still there after that, and any
    // other code, is ended by force. OnChildTerminate reports dwExitCode. Called
    // from outside the hooks, it returns once OnChildTerminate has returned.
    void TerminateChildProcess(DWORD dwExitCode);
    // TRUE while the child process exists (an exit code of 259 is no sign of life).
    BOOL IsChildRunning() const;
    DWORD GetExitCode() const { return m_dwExitCode; }
    // Sends the text to the child's standard input in the child's code page.
    void WriteChildStdIn(LPCTSTR lpszText);
    // The code page WriteChildStdIn converts to: the console's OEM code page, which
    // a new console starts with, unless set otherwise.
    void SetChildCodePage(UINT nCodePage) { m_nChildCodePage = nCodePage; }

    BOOL SuspendChildProcess();
    BOOL ResumeChildProcess();
    // Suspends (bResume false) or resumes every thread of the process once.
    static BOOL PauseResumeThreadList(DWORD dwProcessId, bool bResume);
    // TRUE at once when the value is the one stored; else stores it and applies it
    // to the child (FALSE without one).
    BOOL SetProcessPriority(DWORD dwPriority);
    BOOL SetProcessAffinityMask(DWORD dwAffinityMask);
    static BOOL IsWinNT();

    // Seam: how long the readers may go on after the child's end (5000 ms). A pipe
    // still open then is held by a program the child started, and is given up; a
    // test shortens the wait.
    static DWORD s_dwDrainBoundMs;

protected:
    // Each hook is empty here. The output hooks get what was read in order, in
    // blocks of at most 256 bytes, without decoding.
    virtual void OnChildStarted(LPCTSTR lpszCmdLine);
    virtual void OnChildStdOutWrite(BYTE* pBuffer, DWORD nLength);
    virtual void OnChildStdErrWrite(BYTE* pBuffer, DWORD nLength);
    virtual void OnChildTerminate(int nExitCode);

    // Starts the program with the three handles as its standard streams; a zeroed
    // record when it cannot be started. The primary thread's handle is closed.
    PROCESS_INFORMATION LaunchRedirectedChild(LPCTSTR lpszCmdLine, HANDLE hStdOut, HANDLE hStdIn,
                                              HANDLE hStdErr, BOOL bShowWindow);
    int StdOutThread(HANDLE hStdOutRead);
    int StdErrThread(HANDLE hStdErrRead);
    int ProcessThread();
    static unsigned __stdcall staticStdOutThread(void* pRedirect);
    static unsigned __stdcall staticStdErrThread(void* pRedirect);
    static unsigned __stdcall staticProcessThread(void* pRedirect);

    HANDLE m_hStopEvent;       // manual reset: the child was stopped from outside
    HANDLE m_hChildStdinRd;    // the child's ends, inheritable; closed once it runs
    HANDLE m_hChildStdoutWr;
    HANDLE m_hChildStderrWr;
    HANDLE m_hStdinWrite;      // the parent's ends, not inheritable
    HANDLE m_hStdoutRead;
    HANDLE m_hStderrRead;
    HANDLE m_hStdOutThread;
    HANDLE m_hStdErrThread;
    HANDLE m_hProcessThread;
    HANDLE m_hProcess;         // the child; kept after its end until the next start
    PROCESS_INFORMATION m_pi;
    volatile LONG m_bRunning;
    DWORD m_dwExitCode;
    DWORD m_dwPriority;
    DWORD m_dwAffinity;

private:
    typedef void (ZuRedirect::*OutputHook)(BYTE*, DWORD);
    int ReadPipe(HANDLE hRead, OutputHook hook);
    bool CreateStreams();
    void ReportStartFailure(LPCTSTR lpszCmdLine);
    void DrainReaders();
    void JoinThreads();
    void CloseStreams();
    bool OnOwnThread() const;
    void AskToQuit();

    HANDLE m_hStopReaders;       // manual reset: readers give up their pipes
    volatile LONG m_bStoppedFromOutside;
    volatile LONG m_bReadersCalledOff;
    DWORD m_dwReaderIds[2];
    DWORD m_dwWatcherId;
    UINT m_nChildCodePage;

    // Running threads refer to the object, so it is not copied.
    ZuRedirect(const ZuRedirect&) = delete;
    ZuRedirect& operator=(const ZuRedirect&) = delete;
};
