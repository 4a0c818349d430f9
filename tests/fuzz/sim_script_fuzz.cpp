// tavlo-sim's script reader on any text: a list of events, or a message
// naming the line.
#include "fuzz_input.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<console::timed_event> events;
    std::string error;
    if (script::parse(text, "fuzz", events, error)) {
        FUZZ_EXPECT(error.empty());
        for (const console::timed_event &e : events)
            FUZZ_EXPECT(e.at >= 0 && e.at <= script::max_time);
    } else {
        FUZZ_EXPECT(error.rfind("fuzz:", 0) == 0);
    }
    return 0;
}
