// Common controls, extensions and automation of the base layer; the window classes
// themselves are declared in afxwin.h.
#pragma once

#include "afxwin.h"
