// ai.h -- audio interface: streaming DMA from main memory at 48 kHz
//
// Two blocks of 16-bit stereo frames take turns: while the DMA plays one,
// the DSP interface's interrupt (raised as the DMA moves on to a block)
// refills the other from the shared synthesiser and queues it next.
#pragma once
#include "sound_cue.h"

#include <stdint.h>

namespace ai {

constexpr int rate_hz = 48000;
// Frames per block: 5.3 ms, so a cue is heard within two blocks.
constexpr int block_frames = 256;

// Set the DMA rate to 48 kHz and start the blocks, silent.
void start();
// What the blocks play from the next refill on. Safe from the game thread.
void play(sound_cue cue);
// The DSP interface's interrupt: the DMA has moved on to the queued block.
void interrupt();

} // namespace ai

// Blocks refilled so far, the longest refill in timebase ticks and the
// timebase of the latest. Read by tests from the running program.
struct audio_dma_record {
    volatile uint32_t refills;
    volatile uint32_t longest_refill;
    volatile uint64_t last_refill;
};
extern "C" audio_dma_record audio_dma;
