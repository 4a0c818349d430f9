// sound_cue.h -- what is heard: silence, one pad's tone, or the loss buzz
#pragma once
#include <stdint.h>

enum class sound_cue : uint8_t { off, red, green, yellow, blue, buzz };

// "off", "red", "green", "yellow", "blue" or "buzz", as traces write them.
const char *sound_cue_name(sound_cue cue);
