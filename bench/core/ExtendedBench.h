// The extended type's operations beside the x87 unit's long double on the
// same operands, where the compiler has that format.
#pragma once

#include "RatioReporter.h"

void RegisterExtended(RatioReporter& ratios);
