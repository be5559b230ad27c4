// Date and time picker and month calendar controls (CDateTimeCtrl, CMonthCalCtrl).
#pragma once

#include "afxcmn.h"
