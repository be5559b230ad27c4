// Stand-in for the maker's update library: start-up, the update query over HTTP,
// the downloaded version and version comparison. The library loads it at run
// time, so hosts work without it. Every text is 8-bit.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// Filled by VupQueryUpdateInfo, freed by VupReleaseUpdateInfo; zeroed by the caller
// first. Each field is a text of its own (or null).
typedef struct VupUpdateInfo {
    char* pszNewestVersion;  // the newest version the service knows
    char* pszDownloadUrl;    // where the updater fetches it
    char* pszNotes;          // the service's free text
} VUP_UPDATE_INFO;

// Prepares the update library; the argument is a mode flag (the library passes 0).
// Returns 1.
__declspec(dllexport) int __cdecl sic_Initialize(int mode);

// Asks the update service at updateAddress (GET with "product" and "version" as
// URL-encoded query values) and reads its "name=value" lines. 0 when the answer
// names a version (then the record holds it); 1 for missing arguments, 2 when the
// service cannot be reached or answers other than 200, 3 when the answer names no
// version.
__declspec(dllexport) int __cdecl VupQueryUpdateInfo(const char* productCode, const char* currentVersion,
                                                     const char* updateAddress, VUP_UPDATE_INFO* info);
// Frees the record's texts and zeroes it. Returns 0.
__declspec(dllexport) int __cdecl VupReleaseUpdateInfo(VUP_UPDATE_INFO* info);
// The text value valueName of root\keyPath (root "HKEY_CURRENT_USER" or
// "HKEY_LOCAL_MACHINE") into buffer of size bytes; buffer empty and non-zero
// returned when there is none.
__declspec(dllexport) int __cdecl VupGetDownloadedVersion(const char* root, const char* keyPath,
                                                          const char* valueName, char* buffer, int size);
// Compares two versions part by part ("1.10" after "1.9"; parts split at ".", "-"
// and "_", numbers by value, other parts as text). Negative when a is older than b,
// 0 when equal, positive when newer.
__declspec(dllexport) int __cdecl VupCompareVersion(const char* a, const char* b);

// For tests: how often sic_Initialize was called and its last argument.
__declspec(dllexport) int __cdecl VupStandInInitializeCount(void);
__declspec(dllexport) int __cdecl VupStandInLastMode(void);

#ifdef __cplusplus
}
#endif
