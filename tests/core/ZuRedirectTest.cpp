// ZuRedirect against a real child program (OrvaleTestChild.exe, built beside the
// tests): both output streams, standard input, exit codes, stopping and restarting.
#include <Orvale.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include "TestChildPattern.h"
#include "TestSupport.h"

namespace {

// Drives ZuRedirect against real child processes and checks what its virtual hooks report. The
// child's command line is a small script of words such as echo, exit, flood and waitq, which
// decides its output, its input and its exit code. Two subclasses receive the hooks: one stores
// the text and counts in a Record, the other compares large streams byte by byte. Tests start a
// child, wait for the event set by the end hook or for TerminateChildProcess to return, and only
// then read the results.
const DWORD kEndBoundMs = 30000;

// The program path is quoted so that a folder name with spaces stays one argument. The format puts
// no separator before the file name, so TestBinFolder has to end with one.
CString ChildCommand(const wchar_t* arguments) {
    CString command;
    command.Format(L"\"%sOrvaleTestChild.exe\" %s", TestBinFolder().GetString(), arguments);
    return command;
}

// What the hooks saw. Kept outside the object so that a test can look after it is gone.
struct Record {
    // Guards the fields against hooks that arrive on different threads. Tests read without it once
    // the end was reported or the start has failed.
    std::mutex lock;
    std::string out, err;
    int starts = 0, terminates = 0, exitCode = -1;
    DWORD largestBlock = 0;
    // Manual-reset: once set it stays set, so waiting again returns at once, and a test that
    // starts a second child has to reset it first.
    HANDLE ended = CreateEventW(NULL, TRUE, FALSE, NULL);
    ~Record() { CloseHandle(ended); }
    bool WaitEnd() { return WaitForSingleObject(ended, kEndBoundMs) == WAIT_OBJECT_0; }
};

class RecordingRedirect : public ZuRedirect {
public:
    explicit RecordingRedirect(Record& record) : m_record(record) {}
    // The child is ended here, while the overrides below still exist. Left to the base destructor,
    // the end would be reported to the base class's hook and the Record would miss it. The Record
    // must outlive this object, so tests declare it first.
    ~RecordingRedirect() override { TerminateChildProcess(65535); }
    HANDLE Process() const { return m_hProcess; }

protected:
    void OnChildStarted(LPCTSTR) override {
        std::lock_guard<std::mutex> hold(m_record.lock);
        ++m_record.starts;
    }
    void OnChildStdOutWrite(BYTE* p, DWORD n) override { Keep(m_record.out, p, n); }
    void OnChildStdErrWrite(BYTE* p, DWORD n) override { Keep(m_record.err, p, n); }
    void OnChildTerminate(int code) override {
        std::lock_guard<std::mutex> hold(m_record.lock);
        ++m_record.terminates;
        m_record.exitCode = code;
        // Signalled last, after the count and the code are stored, so a test woken by it finds
        // both in place.
        SetEvent(m_record.ended);
    }

private:
    void Keep(std::string& to, BYTE* p, DWORD n) {
        std::lock_guard<std::mutex> hold(m_record.lock);
        to.append(reinterpret_cast<char*>(p), n);
        // Keeps the size of the largest single delivery over both streams, for the test of the
        // block limit.
        m_record.largestBlock = std::max(m_record.largestBlock, n);
    }
    Record& m_record;
};

// Checks each stream against the child's pattern as it arrives, keeping nothing.
class PatternRedirect : public ZuRedirect {
public:
    // Index 0 is standard output and 1 standard error. Each hook touches only its own slot, and
    // the test reads them after the end, so no lock is used.
    unsigned long long received[2] = {0, 0};
    // All bits set means no wrong byte so far; a real offset never gets that high.
    unsigned long long firstWrong[2] = {~0ull, ~0ull};
    HANDLE ended = CreateEventW(NULL, TRUE, FALSE, NULL);
    ~PatternRedirect() override {
        // The child must be ended before the event is closed, because the end hook still sets it.
        TerminateChildProcess(65535);
        CloseHandle(ended);
    }

protected:
    void OnChildStdOutWrite(BYTE* p, DWORD n) override { Check(0, p, n); }
    void OnChildStdErrWrite(BYTE* p, DWORD n) override { Check(1, p, n); }
    void OnChildTerminate(int) override { SetEvent(ended); }

private:
    void Check(int stream, const BYTE* p, DWORD n) {
        // The pattern depends on the position in the whole stream, not in the block: after a first
        // block of 256 bytes, byte 0 of the next is checked as offset 256. The total therefore
        // grows only after the loop.
        for (DWORD i = 0; i < n; ++i)
            if (p[i] != TestChildPatternByte(stream, received[stream] + i) && firstWrong[stream] == ~0ull)
                firstWrong[stream] = received[stream] + i;
        received[stream] += n;
    }
};

}  // namespace

TEST(ZuRedirect, BothStreamsAndTheChildsOwnExitCode) {
    struct Case {
        const wchar_t* arguments;
        const char* out;
        const char* err;
        int exitCode;
    } cases[] = {
        {L"echo hello err oops exit 3", "hello\n", "oops\n", 3},
        {L"echo quiet", "quiet\n", "", 0},
        // 259 is STILL_ACTIVE's value: the child has ended all the same.
        {L"exit 259", "", "", 259},
    };
    for (const Case& c : cases) {
        // A fresh Record for each case keeps the counts at one and the event unset.
        Record record;
        RecordingRedirect child(record);
        ASSERT_TRUE(child.StartChildProcess(ChildCommand(c.arguments))) << c.arguments;
        ASSERT_TRUE(record.WaitEnd()) << c.arguments;
        EXPECT_EQ(c.out, record.out) << c.arguments;
        EXPECT_EQ(c.err, record.err) << c.arguments;
        EXPECT_EQ(c.exitCode, record.exitCode) << c.arguments;
        EXPECT_EQ((DWORD)c.exitCode, child.GetExitCode());
        EXPECT_EQ(1, record.starts);
        EXPECT_EQ(1, record.terminates);
        EXPECT_FALSE(child.IsChildRunning()) << c.arguments;
    }
}

TEST(ZuRedirect, HundredMegabytesOnEachStreamLoseNothing) {
    // Both pipes have to be drained side by side for this to finish: a reader that emptied one
    // first would leave the child blocked on the other once it was full.
    const unsigned long long bytes = 100ull * 1000 * 1000;
    PatternRedirect child;
    CString arguments;
    arguments.Format(L"flood %llu", bytes);
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(arguments)));
    // This much data gets a bound of its own, 120 seconds in place of the usual 30.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.ended, 120000));
    // The end is reported only after both pipes were read to their end.
    EXPECT_EQ(bytes, child.received[0]);
    EXPECT_EQ(bytes, child.received[1]);
    EXPECT_EQ(~0ull, child.firstWrong[0]);
    EXPECT_EQ(~0ull, child.firstWrong[1]);
}

TEST(ZuRedirect, OutputArrivesInBlocksOfAtMost256Bytes) {
    Record record;
    RecordingRedirect child(record);
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"flood 100000")));
    ASSERT_TRUE(record.WaitEnd());
    EXPECT_EQ(100000u, record.out.size());
    EXPECT_EQ(100000u, record.err.size());
    // 100000 bytes therefore arrive in at least 391 calls for each stream, and a hook must not
    // expect whole lines or messages.
    EXPECT_LE(record.largestBlock, 256u);
}

TEST(ZuRedirect, PipesHeldOpenByTheChildsOwnChildDelayTheEndOnlyForAWhile) {
    DWORD saved = ZuRedirect::s_dwDrainBoundMs;
    // The bound is static and shared by all objects, so it is shortened for this test and put back
    // afterwards. Without a bound, the end would wait for as long as the grandchild holds the
    // pipes.
    ZuRedirect::s_dwDrainBoundMs = 300;
    {
        Record record;
        RecordingRedirect child(record);
        // The copy it starts keeps both output pipes open and waits on its input.
        ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"spawn echo hi exit 4")));
        ASSERT_TRUE(record.WaitEnd());
        EXPECT_EQ(4, record.exitCode);
        EXPECT_EQ("hi\n", record.out);
        EXPECT_FALSE(child.IsChildRunning());
        // Going, the object closes the input the copy waits on, and the copy ends.
    }
    ZuRedirect::s_dwDrainBoundMs = saved;
}

TEST(ZuRedirect, ProgramThatCannotStartIsReportedOnTheOutputHook) {
    Record record;
    RecordingRedirect child(record);
    const wchar_t* command = L"\"Z:\\no\\such\\program.exe\" -x";
    EXPECT_FALSE(child.StartChildProcess(command));
    std::wstring expected = std::wstring(L"Unable to start ") + command + L"\n";
    // The message reaches the byte hook as raw UTF-16, two bytes a character, unlike the child's
    // own output. It is there when the failed start returns, so nothing is waited for.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2), record.out);
    EXPECT_EQ(0, record.starts);
    EXPECT_EQ(0, record.terminates);
    EXPECT_FALSE(child.IsChildRunning());
}

TEST(ZuRedirect, StandardInputIsWrittenInTheChildsCodePage) {
    // The two letters outside ASCII make the encodings differ: these 8 characters take 10 bytes in
    // UTF-8.
    const wchar_t* text = L"Gr\u00FC\u00DFe 42";
    struct Case {
        UINT codePage;
        bool setIt;
    } cases[] = {{(UINT)GetOEMCP(), false}, {CP_UTF8, true}};
    // The first case sets no code page and so shows that the OEM page is the default.
    for (const Case& c : cases) {
        char expected[64] = {0};
        // A length of -1 makes the result count the terminating null, which is taken off again.
        // The last two arguments have to be NULL for UTF-8, or the conversion fails.
        int n = WideCharToMultiByte(c.codePage, 0, text, -1, expected, sizeof expected, NULL, NULL) - 1;
        Record record;
        RecordingRedirect child(record);
        if (c.setIt) child.SetChildCodePage(c.codePage);
        CString arguments;
        // The child is told the exact number of bytes to read, so it can finish without its input
        // being closed.
        arguments.Format(L"readn %d exit 5", n);
        ASSERT_TRUE(child.StartChildProcess(ChildCommand(arguments)));
        child.WriteChildStdIn(text);
        ASSERT_TRUE(record.WaitEnd());
        EXPECT_EQ(std::string(expected, n), record.out) << c.codePage;
        EXPECT_EQ(5, record.exitCode);
    }
}

TEST(ZuRedirect, ExitCodeTwoAsksTheChildToQuit) {
    Record record;
    RecordingRedirect child(record);
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"waitq echo bye exit 7")));
    ASSERT_TRUE(child.IsChildRunning());
    // Code 2 is the polite stop: it sends "q" to the child's input and gives it time to leave by
    // itself.
    child.TerminateChildProcess(2);
    // Returns once the end was reported: the child saw the "q" and said goodbye,
    // and the report carries the code asked for, not the child's own.
    EXPECT_EQ(1, record.terminates);
    EXPECT_EQ("bye\n", record.out);
    EXPECT_EQ(2, record.exitCode);
    EXPECT_EQ(2u, child.GetExitCode());
    EXPECT_FALSE(child.IsChildRunning());
}

TEST(ZuRedirect, ChildDeafToTheQuitRequestIsEndedAfterTwoSeconds) {
    Record record;
    RecordingRedirect child(record);
    // This child never reads its input, so the request has no effect and it is ended by force. Its
    // "late" is never written, yet the reported code is still 2.
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"sleep 60000 echo late")));
    child.TerminateChildProcess(2);
    EXPECT_FALSE(child.IsChildRunning());
    EXPECT_EQ(1, record.terminates);
    EXPECT_EQ(2, record.exitCode);
    EXPECT_EQ("", record.out);
}

TEST(ZuRedirect, OtherExitCodesEndTheChildAtOnceAndOnlyOnce) {
    Record record;
    RecordingRedirect child(record);
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"waitq echo bye")));
    // The same kind of child as in the polite stop, but with any code other than 2 it gets no "q",
    // so "bye" never appears.
    child.TerminateChildProcess(9);
    EXPECT_EQ(1, record.terminates);
    EXPECT_EQ(9, record.exitCode);
    EXPECT_EQ("", record.out);
    DWORD code = 0;
    // The system's own record of the process agrees with the reported code, and the handle can
    // still be queried after the end.
    EXPECT_TRUE(GetExitCodeProcess(child.Process(), &code));
    EXPECT_EQ(9u, code);
    // The child is gone: a second stop does nothing.
    child.TerminateChildProcess(4);
    EXPECT_EQ(1, record.terminates);
    EXPECT_EQ(9u, child.GetExitCode());
}

TEST(ZuRedirect, SecondStartIsRefusedWhileTheFirstChildRuns) {
    Record record;
    RecordingRedirect child(record);
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"waitq exit 1")));
    // The refusal must leave the running child untouched: it still takes the "q" below and ends
    // with its own code 1.
    EXPECT_FALSE(child.StartChildProcess(ChildCommand(L"echo second")));
    child.WriteChildStdIn(L"q");
    ASSERT_TRUE(record.WaitEnd());
    EXPECT_EQ(1, record.exitCode);
    // Once it has gone, the object starts the next one.
    ResetEvent(record.ended);
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"echo second exit 6")));
    ASSERT_TRUE(record.WaitEnd());
    // The Record was not cleared, so a single "second" also proves that the refused start ran
    // nothing.
    EXPECT_EQ("second\n", record.out);
    EXPECT_EQ(6, record.exitCode);
    EXPECT_EQ(2, record.terminates);
}

TEST(ZuRedirect, DestroyingTheObjectEndsTheChildAndItsThreads) {
    Record record;
    HANDLE process = NULL;
    {
        RecordingRedirect child(record);
        ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"waitq")));
        // A handle of the test's own keeps the process object available after the redirect is
        // gone. It asks only for the rights to wait and to read the exit code.
        DuplicateHandle(GetCurrentProcess(), child.Process(), GetCurrentProcess(), &process, SYNCHRONIZE |
                        PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0);
    }
    ASSERT_TRUE(process);
    // A timeout of 0 only looks: the child must already have ended when the destructor returned.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, 0));
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(65535u, code);
    CloseHandle(process);
    EXPECT_EQ(1, record.terminates);
    EXPECT_EQ(65535, record.exitCode);
}

TEST(ZuRedirect, PriorityAndAffinityKeepTheStoredValue) {
    Record record;
    RecordingRedirect child(record);
    // Without a child: the stored value answers TRUE, a new one is kept but FALSE.
    EXPECT_TRUE(child.SetProcessPriority(NORMAL_PRIORITY_CLASS));
    EXPECT_FALSE(child.SetProcessPriority(IDLE_PRIORITY_CLASS));
    EXPECT_TRUE(child.SetProcessPriority(IDLE_PRIORITY_CLASS));
    // The start takes its own priority and affinity, replacing the idle class stored just above.
    ASSERT_TRUE(child.StartChildProcess(ChildCommand(L"waitq"), FALSE, BELOW_NORMAL_PRIORITY_CLASS, 1));
    EXPECT_EQ((DWORD)BELOW_NORMAL_PRIORITY_CLASS, GetPriorityClass(child.Process()));
    // With a child running, a changed value is applied to the process and answers TRUE, unlike the
    // same change without one.
    EXPECT_TRUE(child.SetProcessPriority(IDLE_PRIORITY_CLASS));
    EXPECT_EQ((DWORD)IDLE_PRIORITY_CLASS, GetPriorityClass(child.Process()));
    EXPECT_TRUE(child.SetProcessAffinityMask(1));
    EXPECT_TRUE(child.SuspendChildProcess());
    // The child has to run again before the "q" is sent, since a suspended one could not read it.
    EXPECT_TRUE(child.ResumeChildProcess());
    child.WriteChildStdIn(L"q");
    ASSERT_TRUE(record.WaitEnd());
    EXPECT_EQ(0, record.exitCode);
}
