// Loading the separate components from the library's own folder.
#include "CompanionLibrary.h"
#include <string>

// Finds the module that contains this very function, puts fileName in place of that module's own
// file name and loads the result by its full path.
HMODULE LoadCompanionLibrary(const wchar_t* fileName) {
    if (!fileName || !*fileName) return NULL;
    HMODULE self = NULL;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&LoadCompanionLibrary), &self))
        return NULL;
    wchar_t path[MAX_PATH] = {0};
    DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut off.
    if (n == 0 || n >= MAX_PATH) return NULL;
    std::wstring file(path);
    file.erase(file.find_last_of(L'\\') + 1);
    file += fileName;
    return LoadLibraryExW(file.c_str(), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}
