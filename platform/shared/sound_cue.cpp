/*
 * Maps each cue to a constant string; a value outside the enumeration reads as "off" too.
 */
#include "sound_cue.h"

const char *sound_cue_name(sound_cue cue)
{
    switch (cue) {
    case sound_cue::off: break;
    case sound_cue::red: return "red";
    case sound_cue::green: return "green";
    case sound_cue::yellow: return "yellow";
    case sound_cue::blue: return "blue";
    case sound_cue::buzz: return "buzz";
    }
    return "off";
}
