// sound.cpp -- the shared recogniser at every platform call
#include "sound.h"

#include "ai.h"
#include "hardware.h"
#include "screen_sound.h"

namespace sound {
namespace {

const uint32_t *shown = nullptr; // through the uncached view
screen_sound recogniser;

int64_t now_us() { return static_cast<int64_t>(hw::timebase() * 2 / 81); }

} // namespace

void start()
{
    screen_sound::prepare();
    ai::start();
}

void output(const void *framebuffer)
{
    // The game draws through the uncached view: read what it stored.
    shown = framebuffer ? reinterpret_cast<const uint32_t *>(hw::physical(framebuffer) | 0xC0000000u) : nullptr;
}

void platform_call() { ai::play(recogniser.update(shown, now_us())); }

uint64_t next_change()
{
    const int64_t us = recogniser.next_change();
    return us < 0 ? 0 : (static_cast<uint64_t>(us) * 81 + 1) / 2;
}

} // namespace sound
