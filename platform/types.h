// types.h -- the platform's truth type
#pragma once
#include <stdint.h>

// A truth value is a 32-bit word holding exactly 0 or 1.
enum truth : int32_t { FALSE = 0, TRUE = 1 };
