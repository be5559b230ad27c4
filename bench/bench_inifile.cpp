// CINIFile lookups against the system's profile functions on the same skin.ini of
// 1,000 keys, and the load speed. Prints figures; asserts nothing.
#include <INIFile.h>
#include "BenchClock.h"
#include <stdio.h>
#include <string>
#include <vector>

namespace {

// Section 2, key 3 yields "Key3Name=2,3,6": section, key and their product, so values differ in
// length as well as content.
std::string MakeIni(int sections, int keysPerSection) {
    std::string text;
    char line[128];
    for (int s = 0; s < sections; ++s) {
        snprintf(line, sizeof line, "[Section%d]\r\n", s);
        text += line;
        for (int k = 0; k < keysPerSection; ++k) {
            snprintf(line, sizeof line, "Key%dName=%d,%d,%d\r\n", k, s, k, s * k);
            text += line;
        }
    }
    return text;
}

}  // namespace

int main() {
    const int sections = 20, keys = 50;  // 1,000 keys
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    std::wstring path = std::wstring(tmp) + L"bench_skin.ini";
    std::string text = MakeIni(sections, keys);
    // CREATE_ALWAYS replaces a file left by an earlier run. The handle shares nothing, so it must
    // be closed before the file is opened for reading.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD put = 0;
    WriteFile(h, text.data(), (DWORD)text.size(), &put, NULL);
    CloseHandle(h);

    std::vector<std::wstring> sectionNames, keyNames;
    // Names are built before timing, so string formatting costs the lookups nothing. Their case
    // differs from the file's on purpose of the comparison: "section3" against "[Section3]",
    // "KEY7NAME" against "Key7Name", so a hit depends on matching without regard to case.
    for (int s = 0; s < sections; ++s) sectionNames.push_back(L"section" + std::to_wstring(s));
    for (int k = 0; k < keys; ++k) keyNames.push_back(L"KEY" + std::to_wstring(k) + L"NAME");

    CINIFile ini;
    const int loads = 50;
    double t0 = Now();
    // The loop ends on a Load, not a Cleanup, which leaves the object filled for the lookups
    // below.
    for (int i = 0; i < loads; ++i) {
        ini.Cleanup();
        ini.Load(path.c_str(), 0);
    }
    double loadSeconds = (Now() - t0) / loads;

    wchar_t buf[64];
    // Sums the returned lengths and is printed at the end, so the lookup results are used.
    size_t checksum = 0;
    const int rounds = 20;
    // Seconds per lookup over every key, rounds times.
    auto timeLookups = [&]() {
        double start = Now();
        for (int r = 0; r < rounds; ++r)
            for (int s = 0; s < sections; ++s)
                for (int k = 0; k < keys; ++k)
                    checksum += ini.GetPrivateProfileStringW(sectionNames[s].c_str(), keyNames[k].c_str(), L"", buf, 64);
        // Divides by 20 * 20 * 50 = 20,000 lookups.
        return (Now() - start) / (rounds * sections * keys);
    };
    double ours = timeLookups();

    // The same lookups with a lookup recorder set (the gallery's and the checker's
    // case); without one the lookups above pay one pointer test.
    size_t recorded = 0;
    // A lambda without captures converts to a plain function pointer, so the counter travels
    // through the void pointer. It must stay alive until the recorder is cleared below.
    ini.SetLookupRecorder([](const CINIFile::Lookup&, void* count) { ++*static_cast<size_t*>(count); }, &recorded);
    double withRecorder = timeLookups();
    ini.SetLookupRecorder(NULL, NULL);

    // One round makes 1,000 system lookups. Each side is divided by its own count, so the times
    // per lookup stay comparable.
    const int systemRounds = 1;
    t0 = Now();
    for (int r = 0; r < systemRounds; ++r)
        for (int s = 0; s < sections; ++s)
            for (int k = 0; k < keys; ++k)
                checksum += ::GetPrivateProfileStringW(sectionNames[s].c_str(), keyNames[k].c_str(), L"", buf, 64,
                                                       path.c_str());
    double system = (Now() - t0) / (systemRounds * sections * keys);

    // Here the system's time is on top: 10,000 ns against 50 ns prints 200x, and higher is better
    // for CINIFile.
    printf("CINIFile lookup: %.0f ns; GetPrivateProfileStringW: %.0f ns; ratio %.0fx (target >= 100x)\n",
           ours * 1e9, system * 1e9, system / ours);
    printf("CINIFile lookup with a recorder: %.0f ns (%.2fx the lookup without; %zu recorded)\n",
           withRecorder * 1e9, withRecorder / ours, recorded);
    printf("CINIFile load: %.1f MB/s (%zu bytes, %.3f ms)\n", text.size() / loadSeconds / 1e6, text.size(),
           loadSeconds * 1e3);
    printf("(checksum %zu)\n", checksum);
    DeleteFileW(path.c_str());
    return 0;
}
