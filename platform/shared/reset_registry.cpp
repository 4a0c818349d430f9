#include "reset_registry.h"

namespace reset_registry {
namespace {
// Read from the console's interrupt handler too.
volatile resetcallback kept = nullptr;
} // namespace

resetcallback set(resetcallback cb)
{
    const resetcallback before = kept;
    kept = cb;
    return before;
}

void press()
{
    if (const resetcallback cb = kept)
        cb();
}

} // namespace reset_registry
