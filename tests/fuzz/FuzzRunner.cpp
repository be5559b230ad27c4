// The runner of the fuzzing command.
#include "FuzzRunner.h"
#include "FuzzProtocol.h"
#include "TestSupport.h"
#include <stdio.h>

namespace {

// Minimisation replays the input without slices of it; it stops after this many
// replays or this long, keeping what it has.
const int kMaxReplays = 200;
// The time is checked between replays, so one that hangs can run past it by the hang limit.
const DWORD kMaxMinimiseMilliseconds = 60000;

CString Hex(DWORD value) {
    CString text;
    text.Format(L"0x%08lX", value);
    return text;
}

}  // namespace

// Keeps the path of the running program, since every child is another instance of it.
FuzzRunner::FuzzRunner(const FuzzOptions& options) : m_options(options) {
    wchar_t exe[MAX_PATH] = {0};
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    m_exe = exe;
    CreateDirectoryW(m_options.outDir, NULL);
}

FuzzRunner::ChildResult FuzzRunner::RunChild(const CString& arguments, LONG cases) {
    // Starts as a crash with no case reached. If the mapping or the process cannot be created, Run
    // then takes it for a child that died before its first case, and stops.
    ChildResult result = {Outcome::Crashed, -1, 0, 0, 0};
    // The mapping has to be inheritable: the child receives the handle's number on its command
    // line, and that number is valid there only through inheritance.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, &inherit, PAGE_READWRITE, 0, sizeof(FuzzProgress), NULL);
    FuzzProgress* progress = mapping ? static_cast<FuzzProgress*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : NULL;
    if (!progress) {
        if (mapping) CloseHandle(mapping);
        return result;
    }
    // New shared memory is zero, which would read as case 0; -1 shows that no case has begun.
    progress->current = -1;
    CString command;
    command.Format(L"\"%s\" %s %llu", m_exe.GetString(), arguments.GetString(), (unsigned long long)(UINT_PTR)mapping);
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    fflush(stdout);
    if (CreateProcessW(NULL, command.GetBuffer(), NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        command.ReleaseBuffer();
        CloseHandle(process.hThread);
        // Differs from the initial count of 0, so the first check restarts the clock once the
        // child is running.
        LONG lastDone = -1;
        DWORD lastProgress = GetTickCount();
        for (;;) {
            if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
                GetExitCodeProcess(process.hProcess, &result.exitCode);
                // Exit code 0 is not enough: a child that leaves early with 99 of 100 cases done
                // counts as crashed.
                result.outcome = result.exitCode == 0 && progress->done == cases ? Outcome::Passed : Outcome::Crashed;
                break;
            }
            if (progress->done != lastDone) {
                lastDone = progress->done;
                // Each finished case restarts the clock, so the hang limit applies to a single
                // case and not to the whole batch.
                lastProgress = GetTickCount();
            } else if (GetTickCount() - lastProgress > m_options.hangMilliseconds) {
                TerminateProcess(process.hProcess, kHangExitCode);
                // Termination is not immediate; the wait makes sure that the child no longer
                // writes to the progress record read below.
                WaitForSingleObject(process.hProcess, INFINITE);
                result.exitCode = kHangExitCode;
                result.outcome = Outcome::Hung;
                break;
            }
        }
        CloseHandle(process.hProcess);
    }
    result.current = progress->current;
    result.faultCode = progress->faultCode;
    result.faultOffset = progress->faultOffset;
    UnmapViewOfFile(progress);
    CloseHandle(mapping);
    return result;
}

bool FuzzRunner::Fails(const FuzzKind& kind, const std::string& input) {
    // One file per runner: several runners may share the folder.
    CString file;
    file.Format(L"%s\\replay-%S-%lu.bin", m_options.outDir.GetString(), kind.name, GetCurrentProcessId());
    WriteFileBytes(file, input);
    CString arguments;
    arguments.Format(L"--replay %S \"%s\"", kind.name, file.GetString());
    // Any failure counts, even one with another cause than the first, so a minimised input may end
    // in a different fault.
    const bool fails = RunChild(arguments, 1).outcome != Outcome::Passed;
    DeleteFileW(file);
    return fails;
}

// Drops ever smaller slices while the input still fails.
std::string FuzzRunner::Minimise(const FuzzKind& kind, std::string input) {
    const DWORD start = GetTickCount();
    int replays = 0;
    // The slices halve down to single bytes: 100 bytes give 50, 25, 12, 6, 3 and 1. An input of
    // one byte gives 0 and comes back unchanged.
    for (size_t slice = input.size() / 2; slice >= 1; slice /= 2) {
        for (size_t at = 0; at < input.size();) {
            if (++replays > kMaxReplays || GetTickCount() - start > kMaxMinimiseMilliseconds) return input;
            std::string smaller = input.substr(0, at) + input.substr(std::min(input.size(), at + slice));
            // After a successful cut the position stays, because the following bytes have moved up
            // to it; only a slice that is needed is stepped over.
            if (Fails(kind, smaller))
                input = smaller;
            else
                at += slice;
        }
    }
    return input;
}

void FuzzRunner::Report(const FuzzKind& kind, const ChildResult& result, const std::string& input) {
    const bool hung = result.outcome == Outcome::Hung;
    CString base;
    base.Format(L"%s\\%S-seed%u-case%ld-%s", m_options.outDir.GetString(), kind.name, m_options.seed, result.current,
                hung ? L"hang" : L"crash");
    // The input is saved before any replay, so it is kept whatever the replays do.
    WriteFileBytes(base + L".bin", input);
    CString cause = hung ? CString(L"no progress") : L"exit " + Hex(result.exitCode);
    if (result.exitCode == kFaultExitCode) {
        cause.Format(L"first-chance fault %s at module offset 0x%llX", Hex((DWORD)result.faultCode).GetString(),
                     (unsigned long long)result.faultOffset);
    }
    printf("  %s at case %ld (%S): input saved as %S.bin\n", hung ? "hang" : "crash", result.current, cause.GetString(),
           base.GetString());
    fflush(stdout);
    // A replay starts in a fresh process, so a failure that needed state from earlier cases of the
    // batch does not recur, and minimising would have nothing to measure.
    if (!Fails(kind, input)) {
        printf("  the input alone does not fail; not minimised\n");
        return;
    }
    const std::string minimal = Minimise(kind, input);
    WriteFileBytes(base + L".min.bin", minimal);
    printf("  minimised to %u bytes as %S.min.bin\n", (unsigned)minimal.size(), base.GetString());
}

FuzzTally FuzzRunner::Run(const FuzzKind& kind) {
    FuzzTally tally;
    const std::vector<std::string> seeds = kind.seeds();
    const DWORD start = GetTickCount();
    for (int next = 0; next < m_options.count;) {
        // The last batch takes the rest: 250 cases in batches of 100 run as 100, 100 and 50.
        const int cases = std::min(m_options.batch, m_options.count - next);
        CString arguments;
        arguments.Format(L"--child %S %u %d %d", kind.name, m_options.seed, next, cases);
        const ChildResult result = RunChild(arguments, cases);
        if (result.outcome == Outcome::Passed) {
            next += cases;
            continue;
        }
        if (result.current < next) {
            // The child died before its first case: nothing more can run.
            printf("  the child process failed before its first case (exit %S)\n", Hex(result.exitCode).GetString());
            ++tally.crashes;
            break;
        }
        ++(result.outcome == Outcome::Hung ? tally.hangs : tally.crashes);
        // The child passes back only the case number; the input is rebuilt from it, which relies
        // on FuzzInput giving the same bytes in both processes.
        Report(kind, result, FuzzInput(kind, seeds, m_options.seed, result.current));
        // A new child carries on after the failing case: if 137 fails in a batch from 100, the
        // next starts at 138.
        next = result.current + 1;
    }
    tally.cases = m_options.count;
    tally.seconds = (GetTickCount() - start) / 1000.0;
    return tally;
}
