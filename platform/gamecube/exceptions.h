// exceptions.h -- the processor's exception vectors
#pragma once
#include <stdint.h>

namespace exceptions {

// Copy our stub to every vector from 0x200 to 0x1700. Called by start-up
// before external interrupts are first enabled.
void install();

} // namespace exceptions

// Called by the common exception entry with the vector's offset and the
// interrupted address, interrupts off.
extern "C" void exception_dispatch(uint32_t offset, uint32_t srr0);
