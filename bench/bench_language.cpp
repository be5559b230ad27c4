// Language lookups: nanoseconds per GetString(DWORD) hit against a plain linear
// scan over the same entries in the same run, for growing tables, and load speed.
#include <Orvale.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

double Seconds() {
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)frequency.QuadPart;
}

struct Entry {
    DWORD id;
    CString text;
};

DWORD IdOf(int i) { return 0x100 + (DWORD)i * 3; }

// Writes lang\Bench.lang with n string entries in file order; returns its size.
size_t WriteLanguage(const CString& dir, int n, std::vector<Entry>& entries) {
    // String 0x63 is present so that loading reports no miss.
    std::wstring text = L"\xFEFFLANGNAME=Bench\r\nCODEPAGE=1252\r\n#0063# \"C\"\r\n";
    entries.clear();
    wchar_t line[160];
    for (int i = 0; i < n; ++i) {
        Entry e;
        e.id = IdOf(i);
        e.text.Format(L"Text number %d of the benchmark, with a tab\\there", i);
        // A leading zero, so that no identifier starts with the dialog letter D.
        swprintf(line, 160, L"#%06X# \"%ls\"\r\n", (unsigned)e.id, e.text.GetString());
        text += line;
        e.text.Replace(L"\\t", L"\t");
        entries.push_back(e);
    }
    CString folder = dir + L"\\lang";
    CreateDirectoryW(folder, NULL);
    HANDLE file = CreateFileW(folder + L"\\Bench.lang", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD put = 0;
    WriteFile(file, text.data(), (DWORD)(text.size() * 2), &put, NULL);
    CloseHandle(file);
    return text.size() * 2;
}

// The baseline: what a lookup costs without an index.
CString LinearFind(const std::vector<Entry>& entries, DWORD id) {
    for (const Entry& e : entries)
        if (e.id == id) return e.text;
    return CString();
}

}  // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CString dir;
    dir.Format(L"%lsorvale_bench_language_%lu", temp, GetCurrentProcessId());
    CreateDirectoryW(dir, NULL);

    const int sizes[] = {2000, 20000, 200000};
    double firstNs = 0;
    size_t checksum = 0;
    // GetString(DWORD) returns a copy of the text; the pointer lookup and a plain
    // copy of the same texts show how much of it is the index and how much the copy.
    printf("%9s %13s %12s %10s %11s %14s %13s %10s\n", "entries", "ns/GetString", "ns/pointer", "ns/copy",
           "ns/linear", "linear/lookup", "vs 2000 rows", "load MB/s");
    for (int n : sizes) {
        std::vector<Entry> entries;
        size_t bytes = WriteLanguage(dir, n, entries);

        ZuLanguage lang;
        double t0 = Seconds();
        lang.Init(dir, L"Bench");
        double loadSeconds = Seconds() - t0;

        // The same pseudo-random hits for both.
        std::vector<DWORD> queries(1000000);
        unsigned seed = 1;
        for (DWORD& q : queries) {
            seed = seed * 1103515245u + 12345u;
            q = IdOf((int)((seed >> 8) % (unsigned)n));
        }
        for (int i = 0; i < 100; ++i) {
            if (lang.GetString(queries[i]) != LinearFind(entries, queries[i])) {
                printf("lookup of %lu gave a wrong text\n", (unsigned long)queries[i]);
                return 1;
            }
        }

        t0 = Seconds();
        for (DWORD q : queries) checksum += lang.GetString(q).GetLength();
        double lookupNs = (Seconds() - t0) * 1e9 / queries.size();

        t0 = Seconds();
        for (DWORD q : queries) checksum += lang.GetString(q, LST_STRING)->GetLength();
        double pointerNs = (Seconds() - t0) * 1e9 / queries.size();

        t0 = Seconds();
        for (DWORD q : queries) checksum += CString(entries[(q - 0x100) / 3].text).GetLength();
        double copyNs = (Seconds() - t0) * 1e9 / queries.size();

        size_t linearQueries = (size_t)(60000000LL / n);
        t0 = Seconds();
        for (size_t i = 0; i < linearQueries; ++i) checksum += LinearFind(entries, queries[i]).GetLength();
        double linearNs = (Seconds() - t0) * 1e9 / linearQueries;

        if (!firstNs) firstNs = lookupNs;
        printf("%9d %13.1f %12.1f %10.1f %11.1f %14.1f %13.2f %10.1f\n", n, lookupNs, pointerNs, copyNs, linearNs,
               linearNs / lookupNs, lookupNs / firstNs, bytes / loadSeconds / 1e6);
        fflush(stdout);
    }
    printf("checksum %zu\n", checksum);
    fflush(stdout);

    DeleteFileW(dir + L"\\lang\\Bench.lang");
    RemoveDirectoryW(dir + L"\\lang");
    RemoveDirectoryW(dir);
    return 0;
}
