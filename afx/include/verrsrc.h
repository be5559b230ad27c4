// The version resource definitions (VS_VERSION_INFO, VS_FF_*, VOS_*, VFT_*) under
// the name newer resource scripts include.
#pragma once

#include <winver.h>
