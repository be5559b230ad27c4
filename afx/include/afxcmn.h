// Common controls of the base layer: the tree view, tab, IP address, status bar, hot
// key, animation, link and extended combo box controls here; the older control
// classes are declared in afxwin.h.
#pragma once

#include "afxwin.h"
#include "afxcmnctl_.h"
#include "afxcmnbar_.h"
