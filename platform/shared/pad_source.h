// pad_source.h -- where the shared controller operations get their samples
//
// PAD_ScanPads, PAD_ButtonsDown, PAD_StickY and PAD_SubStickY are written
// once (pad.cpp here) on top of the scan rules; each target defines these
// two operations and its own PAD_Init.
#pragma once
#include "pad_scan.h"

#include <stdint.h>

namespace pad_source {

// Controller 0's latest sample and its serial number; equal serials mean
// the same sample. A port without a controller reads as zeros. Called
// once by every scan, on the game's thread.
void latest(uint64_t &serial, pad_sample &s);

// Called after every scan with what it found: the simulated console
// traces it, the other targets do nothing.
void scanned(const pad_scanner &port);

} // namespace pad_source
