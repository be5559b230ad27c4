// The fuzzing command's driver: fixed-seed mutations of skins, language files,
// bitmaps, pictures and registry values, run through the library in batches of
// child processes.
//   orvale_fuzz [KIND|all] [COUNT] [SEED] [--hang-seconds N] [--batch N] [--out DIR]
// Prints cases per second, crashes and hangs per kind; exits 1 on any.
#include "FuzzChild.h"
#include "FuzzRunner.h"
#include <stdio.h>
#include <string>

namespace {

// Returns 2 to tell a wrong call from the 1 that stands for crashes or hangs.
int Usage() {
    printf("usage: orvale_fuzz [KIND|all] [COUNT] [SEED] [--hang-seconds N] [--batch N] [--out DIR]\nkinds:");
    for (const FuzzKind& kind : FuzzKinds()) printf(" %s", kind.name);
    printf("\n");
    return 2;
}

CString DefaultOutDir() {
    wchar_t exe[MAX_PATH] = {0};
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    CString dir(exe);
    // The first cut removes the program's name and the next its folder:
    // "C:\out\bin\orvale_fuzz.exe" leads to "C:\out\fuzz-findings".
    dir = dir.Left(dir.ReverseFind(L'\\'));
    return dir.Left(dir.ReverseFind(L'\\')) + L"\\fuzz-findings";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // The runner starts this same program for its children. These two forms are matched by exact
    // argument count and must agree with the command lines FuzzRunner builds, where the last
    // argument is the progress handle.
    if (argc == 7 && wcscmp(argv[1], L"--child") == 0)
        return RunFuzzCases(argv[2], (uint32_t)wcstoul(argv[3], NULL, 10), _wtoi(argv[4]), _wtoi(argv[5]), argv[6]);
    if (argc == 5 && wcscmp(argv[1], L"--replay") == 0) return ReplayFuzzInput(argv[2], argv[3], argv[4]);

    FuzzOptions options;
    options.outDir = DefaultOutDir();
    std::string kindName = "all";
    // Counts the plain arguments taken so far. The ++positional in the conditions below is never
    // zero there, so it only advances the count.
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        // An option that comes last has no value, falls through to the "--" test and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == L"--hang-seconds" && hasValue) options.hangMilliseconds = (DWORD)_wtoi(argv[++i]) * 1000;
        else if (arg == L"--batch" && hasValue) options.batch = std::max(1, _wtoi(argv[++i]));
        else if (arg == L"--out" && hasValue) options.outDir = argv[++i];
        else if (arg.compare(0, 2, L"--") == 0) return Usage();
        else if (positional == 0 && ++positional) kindName = (const char*)CStringA(argv[i]);
        else if (positional == 1 && ++positional) options.count = _wtoi(argv[i]);
        else if (positional == 2 && ++positional) options.seed = (uint32_t)wcstoul(argv[i], NULL, 10);
        else return Usage();
    }
    std::vector<const FuzzKind*> kinds;
    for (const FuzzKind& kind : FuzzKinds())
        if (kindName == "all" ? kind.plantedInput == nullptr : _stricmp(kind.name, kindName.c_str()) == 0)
            kinds.push_back(&kind);
    // _wtoi gives 0 for text that is no number, so a mistyped count ends here as well.
    if (kinds.empty() || options.count < 1) return Usage();

    FuzzRunner runner(options);
    int failures = 0;
    for (const FuzzKind* kind : kinds) {
        printf("fuzz %s: %d cases, seed %u\n", kind->name, options.count, options.seed);
        fflush(stdout);
        const FuzzTally tally = runner.Run(*kind);
        printf("fuzz %s: %d cases in %.1f s, %.0f cases/s, %d crashes, %d hangs\n", kind->name, tally.cases,
               tally.seconds, tally.seconds > 0 ? tally.cases / tally.seconds : 0.0, tally.crashes, tally.hangs);
        fflush(stdout);
        failures += tally.crashes + tally.hangs;
    }
    printf("fuzz: exit %d\n", failures ? 1 : 0);
    return failures ? 1 : 0;
}
