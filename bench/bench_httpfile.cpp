// GlobalHelper::GetHTTPFile downloading 50 MB from the loopback server (started by
// tools/bench, its port in ORVALE_HTTP_PORT) against a plain WinINet loop reading
// the same address into a file in 64 KB reads. Prints figures; asserts nothing.
#include <Orvale.h>
#include <wininet.h>
#include "BenchClock.h"
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <string>

namespace {

const unsigned long long kBytes = 50ull * 1000 * 1000;

double PlainLoop(const std::wstring& url, const std::wstring& file) {
    double t0 = Now();
    HINTERNET session = InternetOpenW(L"bench", INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    HINTERNET request = InternetOpenUrlW(session, url.c_str(), NULL, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    static char block[64 * 1024];
    DWORD got = 0, put = 0;
    unsigned long long total = 0;
    while (request && InternetReadFile(request, block, sizeof block, &got) && got) {
        WriteFile(out, block, got, &put, NULL);
        total += got;
    }
    CloseHandle(out);
    if (request) InternetCloseHandle(request);
    InternetCloseHandle(session);
    return total == kBytes ? Now() - t0 : 0;
}

}  // namespace

int main() {
    const char* port = getenv("ORVALE_HTTP_PORT");
    if (!port || !*port) {
        printf("GetHTTPFile benchmark: no loopback server (ORVALE_HTTP_PORT); run through tools/bench\n");
        return 0;
    }
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    std::wstring file = std::wstring(tmp) + L"bench_download.bin";
    std::wstring url = L"http://127.0.0.1:" + std::wstring(port, port + strlen(port)) + L"/bytes/" + std::to_wstring(kBytes);

    // Best of five, taken in turns, so that neither side gets the warmer machine.
    double plain = 1e9, ours = 1e9;
    int result = 0;
    for (int round = 0; round < 5 && result == 0; ++round) {
        double loop = PlainLoop(url, file);
        plain = std::min(plain, loop > 0 ? loop : 1e9);
        CString unused;
        double t0 = Now();
        result = GlobalHelper::GetHTTPFile(url.c_str(), file.c_str(), unused);
        ours = std::min(ours, Now() - t0);
    }
    DeleteFileW(file.c_str());
    if (result != 0 || plain >= 1e9) {
        printf("GetHTTPFile benchmark: download failed (%d)\n", result);
        return 1;
    }
    printf("GetHTTPFile: 50 MB in %.2f s, %.0f MB/s; plain WinINet loop: %.2f s, %.0f MB/s; ratio %.2fx "
           "(target >= 0.9x)\n",
           ours, kBytes / ours / 1e6, plain, kBytes / plain / 1e6, plain / ours);
    return 0;
}
