// console_moments.h -- the order of what falls due as console time moves
//
// Console time moves only inside sleeps and field waits. On the way it
// reaches, in time order, the input given ahead, the field boundaries (the
// controller's sample), the sound's own changes and the run's time limit.
// At one moment input and Reset come first, then the field's sample, then
// the sound, then the limit.
#pragma once
#include <stdint.h>

namespace console_moments {

enum class due { none, input, field, sound, limit };

// What comes first at or before console time `until`, and when (`at`);
// none if nothing does. A moment of INT64_MAX never comes.
inline due first(int64_t until, int64_t input_at, int64_t field_at, int64_t sound_at, int64_t limit, int64_t &at)
{
    at = input_at;
    due d = due::input;
    if (field_at < at)
        at = field_at, d = due::field;
    if (sound_at < at)
        at = sound_at, d = due::sound;
    if (limit < at)
        at = limit, d = due::limit;
    return at <= until ? d : due::none;
}

} // namespace console_moments
