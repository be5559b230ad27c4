// The child side of the fuzzing command: runs a range of cases of one kind, or one
// saved input, in a scratch application folder and an empty user registry of its
// own, reporting each case through the shared progress record.
#include "FuzzChild.h"
#include "FuzzKind.h"
#include "FuzzProtocol.h"
#include "TestSupport.h"

namespace {

FuzzProgress* MapProgress(const wchar_t* handleText) {
    HANDLE mapping = (HANDLE)(UINT_PTR)_wcstoui64(handleText, NULL, 10);
    return static_cast<FuzzProgress*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(FuzzProgress)));
}

template <class Cases>
int RunInScratch(const FuzzKind& kind, FuzzProgress* progress, Cases cases) {
    WatchFirstChanceFaults(progress);
    {
        ScratchDir dir;
        RegistrySandbox registry;
        // The application folder is fixed by the first question for it.
        SetCurrentDirectoryW(dir.Path());
        kind.setUp();
        cases();
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        SetCurrentDirectoryW(temp);
    }
    fflush(stdout);
    // The windows and service objects of the cases are left to the end of the
    // process: their teardown is no case of its own.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}

}  // namespace

int RunFuzzCases(const wchar_t* kindName, uint32_t seed, int first, int count, const wchar_t* progressHandle) {
    const FuzzKind* kind = FindFuzzKind(CStringA(kindName));
    FuzzProgress* progress = MapProgress(progressHandle);
    if (!kind || !progress) return 2;
    return RunInScratch(*kind, progress, [&] {
        const std::vector<std::string> seeds = kind->seeds();
        for (int i = first; i < first + count; ++i) {
            progress->current = i;
            kind->run(FuzzInput(*kind, seeds, seed, i));
            InterlockedIncrement(&progress->done);
        }
    });
}

int ReplayFuzzInput(const wchar_t* kindName, const wchar_t* file, const wchar_t* progressHandle) {
    const FuzzKind* kind = FindFuzzKind(CStringA(kindName));
    FuzzProgress* progress = MapProgress(progressHandle);
    if (!kind || !progress) return 2;
    const std::string input = ReadFileBytes(file);
    return RunInScratch(*kind, progress, [&] {
        progress->current = 0;
        kind->run(input);
        InterlockedIncrement(&progress->done);
    });
}
