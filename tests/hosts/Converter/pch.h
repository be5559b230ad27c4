// pch.h: This is a precompiled header file.
// Files listed below are compiled only once, improving build performance for future builds.

#ifndef PCH_H
#define PCH_H

// add headers that you want to pre-compile here
#include "framework.h"

#endif //PCH_H
