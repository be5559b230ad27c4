// Stand-in for the maker's updater program. Started by the main window with
//   -fn "update" -pn "<product>" -rp "HKEY_CURRENT_USER\<preferences key>"
//   -pc "<product code>" -pv <version> -url "<update address>" -dp "<download folder>\"
// it asks the update service (through VUPDLL.dll), downloads a newer version into
// the download folder and reports in the "Vup" section of the preferences key:
//   "updateResult"   1 while it works; 2 when done (up to date, or the newer version
//                    downloaded, its version then in "File"); 5000 + the query's
//                    result when the service gave no answer; 550 when the download
//                    failed; 551 when the service named an unusable version
//   "ErrorCodeForOrvale7"  the query's result or the system error of a failure
// Exit code 0 when done, 1 after a reported failure, 3 for a bad command line (then
// nothing is written).
#include <windows.h>
#include <wininet.h>
#include <shellapi.h>
#include <ctype.h>
#include <string>
#include "VUPDLL.h"

namespace {

const wchar_t kHivePrefix[] = L"HKEY_CURRENT_USER\\";

struct Options {
    std::wstring product, prefKey, code, version, url, folder;
};

bool ParseOptions(Options& options) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::wstring name = argv[i], value = argv[i + 1];
        if (name == L"-pn") options.product = value;
        else if (name == L"-rp") options.prefKey = value;
        else if (name == L"-pc") options.code = value;
        else if (name == L"-pv") options.version = value;
        else if (name == L"-url") options.url = value;
        else if (name == L"-dp") options.folder = value;
    }
    LocalFree(argv);
    size_t prefix = wcslen(kHivePrefix);
    if (options.prefKey.compare(0, prefix, kHivePrefix) != 0 || options.prefKey.size() == prefix) return false;
    options.prefKey = options.prefKey.substr(prefix) + L"\\Vup";
    return !options.version.empty() && !options.url.empty();
}

std::string Narrow(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, NULL, 0, NULL, NULL);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &out[0], n, NULL, NULL);
    return out;
}

class Report {
public:
    explicit Report(const std::wstring& key) {
        RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, NULL, 0, KEY_SET_VALUE, NULL, &m_key, NULL);
    }
    ~Report() {
        if (m_key) RegCloseKey(m_key);
    }
    void Number(const wchar_t* name, DWORD value) {
        RegSetValueExW(m_key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    }
    void Text(const wchar_t* name, const std::string& value) {
        RegSetValueExA(m_key, Narrow(name).c_str(), 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    }
    int Failure(DWORD result, DWORD detail) {
        Number(L"ErrorCodeForOrvale7", detail);
        Number(L"updateResult", result);
        return 1;
    }

private:
    HKEY m_key = NULL;
};

bool IsVersionText(const char* text) {
    if (!text || !*text) return false;
    for (const char* p = text; *p; ++p)
        if (!isalnum((unsigned char)*p) && *p != '.' && *p != '_' && *p != '-') return false;
    return true;
}

// The whole body into a temporary file beside the target, renamed when complete.
DWORD Download(const char* url, const std::wstring& target) {
    std::wstring temp = target + L".part";
    HINTERNET session = InternetOpenW(L"Updater stand-in", INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    HINTERNET request = session ? InternetOpenUrlA(session, url, NULL, 0, INTERNET_FLAG_RELOAD, 0) : NULL;
    DWORD error = request ? 0 : GetLastError();
    HANDLE out = error ? INVALID_HANDLE_VALUE : CreateFileW(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (!error && out == INVALID_HANDLE_VALUE) error = GetLastError();
    char block[8192];
    DWORD got = 0, put = 0;
    while (!error) {
        if (!InternetReadFile(request, block, sizeof block, &got)) error = GetLastError();
        else if (got == 0) break;
        else if (!WriteFile(out, block, got, &put, NULL) || put != got) error = GetLastError();
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (request) InternetCloseHandle(request);
    if (session) InternetCloseHandle(session);
    if (!error && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) error = GetLastError();
    if (error) DeleteFileW(temp.c_str());
    return error;
}

}  // namespace

int wmain() {
    Options options;
    if (!ParseOptions(options)) return 3;
    Report report(options.prefKey);
    report.Number(L"updateResult", 1);
    VUP_UPDATE_INFO info = {};
    int query = VupQueryUpdateInfo(Narrow(options.code).c_str(), Narrow(options.version).c_str(),
                                   Narrow(options.url).c_str(), &info);
    if (query != 0) {
        VupReleaseUpdateInfo(&info);
        return report.Failure(5000 + (DWORD)query, (DWORD)query);
    }
    int exitCode = 0;
    if (!IsVersionText(info.pszNewestVersion) || !info.pszDownloadUrl) {
        exitCode = report.Failure(551, 0);
    } else if (VupCompareVersion(Narrow(options.version).c_str(), info.pszNewestVersion) < 0) {
        std::wstring folder = options.folder;
        if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
        CreateDirectoryW(folder.c_str(), NULL);
        std::wstring name(info.pszNewestVersion, info.pszNewestVersion + strlen(info.pszNewestVersion));
        DWORD error = Download(info.pszDownloadUrl, folder + L"update-" + name + L".bin");
        if (error) {
            exitCode = report.Failure(550, error);
        } else {
            report.Text(L"File", info.pszNewestVersion);
            report.Number(L"updateResult", 2);
        }
    } else {
        report.Number(L"updateResult", 2);
    }
    VupReleaseUpdateInfo(&info);
    return exitCode;
}
