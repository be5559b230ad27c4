// Placeholder until the log writer is built.
#include "GlobalHelper.h"
int GlobalHelper::GetPrefLangID() { return 0; }
void __cdecl WriteLog(const wchar_t*, ...) {}
