// The text conversions under the name older applications include.
#pragma once

#include "atlconv.h"
