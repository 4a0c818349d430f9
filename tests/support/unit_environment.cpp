// Unit tests run the game module's routines in process: the host's fault
// handler serves the framebuffer's write watch, and a call of the loader's
// return entry ends the test program with a message.
#include "memory_faults.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

[[noreturn]] void left_for_loader()
{
    fprintf(stderr, "the game module left for the loader during a unit test\n");
    _Exit(3);
}

struct host_faults : testing::Environment {
    void SetUp() override { memory_faults::install(left_for_loader); }
};

const auto *installed = testing::AddGlobalTestEnvironment(new host_faults);

} // namespace
