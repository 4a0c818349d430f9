// additive_feedback.cpp -- seeding and stepping the generator
#include "additive_feedback.h"

void additive_feedback::seed(uint32_t s)
{
    // Zero would stay zero through every multiplication, so seed 0 runs as seed 1.
    int32_t word = static_cast<int32_t>(s == 0 ? 1 : s);
    x_[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < 31; i++) {
        // 16807 * word mod (2^31 - 1) without overflow: 2^31 - 1 = 16807 * 127773 + 2836.
        const int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        x_[i] = static_cast<uint32_t>(word);
    }
    front_ = 3;
    rear_ = 0;
    for (int i = 0; i < 310; i++)
        next();
}

int32_t additive_feedback::next()
{
    // The front slot holds the value from 31 steps back and the rear slot the one from 3 back; the
    // sum replaces the older, wrapping as unsigned.
    x_[front_] += x_[rear_];
    const int32_t result = static_cast<int32_t>(x_[front_] >> 1);
    front_ = front_ == 30 ? 0 : front_ + 1;
    rear_ = rear_ == 30 ? 0 : rear_ + 1;
    return result;
}
