// ai.cpp -- audio DMA blocks refilled from the synthesiser
#include "ai.h"

#include "hardware.h"
#include "pi.h"
#include "tone_synth.h"

audio_dma_record audio_dma;

namespace ai {
namespace {

constexpr uint32_t ai_control = 0xCC006C00;     // bit 6: DMA rate, 0 = 48 kHz
constexpr uint32_t dsp_control = 0xCC00500A;    // audio DMA status and mask
constexpr uint32_t dma_start_hi = 0xCC005030;   // physical start address, high half
constexpr uint32_t dma_start_lo = 0xCC005032;
constexpr uint32_t dma_control = 0xCC005036;    // bit 15 enable, bits 14-0 length in 32-byte units

constexpr uint32_t dma_rate_32k = 1u << 6;
constexpr uint16_t status_audio_dma = 1u << 3;  // write 1 to clear
constexpr uint16_t mask_audio_dma = 1u << 4;
// Other status bits that a written 1 would clear.
constexpr uint16_t status_others = (1u << 5) | (1u << 7);
constexpr uint16_t dma_enable = 0x8000;

constexpr int block_bytes = block_frames * 2 * 2;
static_assert(block_bytes % 32 == 0, "the DMA moves whole 32-byte units");

// Stereo frames: the same sample on both channels.
alignas(32) int16_t blocks[2][block_frames * 2];
int16_t mono[block_frames];
tone_synth synth(rate_hz);
volatile sound_cue wanted = sound_cue::off;
int queued = 0; // the block the DMA takes at its next reload

void flush(const void *p, int bytes)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(31);
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(bytes);
    for (uintptr_t line = start; line < end; line += 32)
        asm volatile("dcbf 0,%0" ::"r"(line) : "memory");
    asm volatile("sync" ::: "memory");
}

void fill(int k)
{
    synth.set(wanted);
    synth.render(mono, block_frames);
    int16_t *out = blocks[k];
    for (int n = 0; n < block_frames; n++)
        out[2 * n] = out[2 * n + 1] = mono[n];
    // The DMA reads main memory, not the data cache.
    flush(out, block_bytes);
}

// The block the DMA takes after the one it plays now.
void queue(int k)
{
    const uint32_t at = hw::physical(blocks[k]);
    hw::reg16(dma_start_hi) = static_cast<uint16_t>(at >> 16);
    hw::reg16(dma_start_lo) = static_cast<uint16_t>(at);
    hw::reg16(dma_control) = static_cast<uint16_t>(dma_enable | block_bytes / 32);
    queued = k;
}

} // namespace

void start()
{
    hw::reg32(ai_control) = hw::reg32(ai_control) & ~dma_rate_32k;
    fill(0);
    fill(1);
    // The first write starts the DMA on block 0; block 1 follows it.
    queue(0);
    queue(1);
    const uint16_t dsp = hw::reg16(dsp_control);
    hw::reg16(dsp_control) = static_cast<uint16_t>((dsp & ~status_others) | status_audio_dma | mask_audio_dma);
    pi::unmask(pi::cause_dsp);
}

void play(sound_cue cue) { wanted = cue; }

void interrupt()
{
    const uint16_t dsp = hw::reg16(dsp_control);
    if (!(dsp & status_audio_dma))
        return;
    hw::reg16(dsp_control) = static_cast<uint16_t>((dsp & ~status_others) | status_audio_dma);
    // The DMA now plays the queued block: refill the other and queue it.
    const uint64_t begun = hw::timebase();
    const int free_block = 1 - queued;
    fill(free_block);
    queue(free_block);
    const uint64_t done = hw::timebase();
    audio_dma.refills = audio_dma.refills + 1;
    if (done - begun > audio_dma.longest_refill)
        audio_dma.longest_refill = static_cast<uint32_t>(done - begun);
    audio_dma.last_refill = done;
}

} // namespace ai
