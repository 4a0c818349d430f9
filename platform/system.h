// system.h -- framebuffer memory, the Reset button and the way out
//
// The game leaves by calling the loader's return entry at the fixed address
// 0x80001800 (through `reload`, declared in main.h), with no arguments; the
// call does not return. No target declares it: each decides what the
// address holds.
// - The console: start-up keeps the stub a loader left there (the mark
//   "STUBHAXX" at 0x80001804 or 0x80001808), so the call goes back to that
//   loader; with no stub it places its own routine, which hot-resets the
//   console.
// - The PC window and the simulated console: nothing is mapped there, so
//   the call faults; the fault handler (host/memory_faults.h) resumes in
//   the target's leave routine. The window closes and the program ends with
//   status 0; the simulated console traces "exit loader" and ends with 0.
// - The page: a function pointer is an index into the function table, which
//   has no entry there, so the call traps; the page takes that trap, where
//   it resumes the program, for the way out and shows that the game ended.
// - The null port: nothing; its program is never run.
#pragma once
#include "video.h"

typedef void (*resetcallback)(void);

// A 32-byte aligned block of fbWidth x xfbHeight x 2 bytes, not cleared.
// The same memory is seen uncached at the block's address + 0x40000000,
// which is the view the video output reads.
void *SYS_AllocateFramebuffer(GXRModeObj *rmode);
// Call cb once, in interrupt context, for every press of the Reset button.
// Returns the callback registered before.
resetcallback SYS_SetResetCallback(resetcallback cb);
