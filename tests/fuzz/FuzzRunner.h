// The runner of the fuzzing command: runs the cases of a kind in batches of child
// processes, counts a child that faults or makes no progress as a crash or a hang,
// saves and minimises its input, and goes on with the next case.
#pragma once

#include "FuzzKind.h"
#include <afxwin.h>

struct FuzzOptions {
    int count = 1000;
    uint32_t seed = 1;
    int batch = 500;
    DWORD hangMilliseconds = 10000;
    CString outDir;
};

struct FuzzTally {
    int cases = 0, crashes = 0, hangs = 0;
    double seconds = 0;
};

class FuzzRunner {
public:
    explicit FuzzRunner(const FuzzOptions& options);
    FuzzTally Run(const FuzzKind& kind);

private:
    enum class Outcome { Passed, Crashed, Hung };
    struct ChildResult {
        Outcome outcome;
        LONG current;  // the case that was running, -1 before the first
        DWORD exitCode;
        LONG faultCode;
        LONG64 faultOffset;
    };
    ChildResult RunChild(const CString& arguments, LONG cases);
    bool Fails(const FuzzKind& kind, const std::string& input);
    std::string Minimise(const FuzzKind& kind, std::string input);
    void Report(const FuzzKind& kind, const ChildResult& result, const std::string& input);

    FuzzOptions m_options;
    CString m_exe;
};
