// memory_faults.h -- the host's memory-fault handling
//
// Two faults are expected on a host: a store into the watched framebuffer
// view (the write watch), and the game's call of the loader's return entry
// at 0x80001800, where no code lives on a host. The second resumes in the
// target's leave routine, as if the game had called it. Any other fault
// ends the program as a crash.
#pragma once

namespace memory_faults {

using leave_routine = void (*)(void);

// Install the handler; `leave` runs in place of the loader's return entry.
void install(leave_routine leave);

} // namespace memory_faults
