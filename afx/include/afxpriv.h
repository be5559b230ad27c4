// What MFC applications include for the layer's own messages: WM_KICKIDLE (the idle
// time of modal loops, which a dialog handles to run its command updates) and the rest,
// all declared with the window classes.
#pragma once

#include "afxwin.h"
