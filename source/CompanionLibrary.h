// Loading the separate components (update library, idle-time library) from the
// library's own folder.
#pragma once

#include <windows.h>

// The file from the folder that holds this library, so that no other folder (the
// current directory, say) can supply it; null when it is not there. The caller
// frees the handle.
HMODULE LoadCompanionLibrary(const wchar_t* fileName);
