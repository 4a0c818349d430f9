// si.h -- serial interface: controller 0, sampled once per field
#pragma once

namespace si {

// Take controller 0's latest reply as the field's sample; called from the
// video interrupt. A port with no controller gives a sample of zeros.
void sample();

} // namespace si
