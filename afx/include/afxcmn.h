// Common controls of the base layer: the tree view, tab and IP address controls
// here; the older control classes are declared in afxwin.h.
#pragma once

#include "afxwin.h"
#include "afxcmnctl_.h"
