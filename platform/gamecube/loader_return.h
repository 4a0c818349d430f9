// loader_return.h -- the loader's return entry at 0x80001800
#pragma once

namespace loader_return {

// Keep a loader's return stub ("STUBHAXX" at 0x80001804 or 0x80001808); where
// there is none, place ours, which hot-resets the console. While a script
// plays, the harness stands in for the loader: the entry then ends the
// run's trace (console_time.h). Called by start-up before anything else is
// written to low memory.
void prepare();

} // namespace loader_return
