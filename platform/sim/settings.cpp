/*
 * Holds the one settings object, made at first use.
 */
#include "sim.h"

namespace sim {

settings &config()
{
    static settings s;
    return s;
}

} // namespace sim
