// tavlo-sim's options on any command line (one argument a line): settings
// that the run can keep, or a message.
#include "fuzz_input.h"
#include "options.h"
#include "script.h"
#include "sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_arguments args("tavlo-sim", data, size);
    sim::config() = sim::settings{};
    console::config() = console::settings{};
    std::string error;
    bool help = false;
    // --help ends the reading: the help is shown and nothing runs.
    if (options::parse(args.argc(), args.argv.data(), error, help) && !help) {
        const sim::settings &s = sim::config();
        FUZZ_EXPECT(s.until >= 0 && s.until <= script::max_time);
        FUZZ_EXPECT(console::config().clock_epoch >= 0 && console::config().clock_epoch <= INT64_MAX - s.until / 1000000);
        FUZZ_EXPECT(s.games >= 1);
        for (const console::timed_event &e : s.events)
            FUZZ_EXPECT(e.kind != console::timed_event::snapshot || e.at <= s.until);
    } else if (!help) {
        FUZZ_EXPECT(!error.empty());
    }
    return 0;
}
