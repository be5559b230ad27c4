// Automation support of the base layer: the automation date and span
// (COleDateTime, COleDateTimeSpan); the window classes are declared in afxwin.h.
#pragma once

#include "afxwin.h"
#include "atlcomtime.h"

