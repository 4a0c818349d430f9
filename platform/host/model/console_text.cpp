/*
 * Passes each piece of text to the trace first, then to the hooks in the order they were added.
 */
#include "console_text.h"

#include "trace.h"

#include <vector>

namespace console {
namespace {
std::vector<std::function<void(const char *, size_t)>> text_hooks;
}

void text_written(const char *text, size_t length)
{
    trace::text(text, length);
    for (auto &hook : text_hooks)
        hook(text, length);
}

void on_text(std::function<void(const char *, size_t)> hook) { text_hooks.push_back(std::move(hook)); }

} // namespace console
