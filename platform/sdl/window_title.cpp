/*
 * Feeds one scoreboard from console text and each field's cue, and sets the window's title at the
 * first field and after a change.
 */
#include "window_title.h"

#include "console_text.h"
#include "scoreboard.h"
#include "screen.h"

namespace window_title {
namespace {
scoreboard board;

void show()
{
    if (!board.take_changed())
        return;
    char title[64];
    board.title(title, sizeof title);
    screen::set_title(title);
}
} // namespace

void start()
{
    console::on_text([](const char *text, size_t length) { board.printed(text, length); });
}

void field(sound_cue heard)
{
    board.heard(heard);
    show();
}

} // namespace window_title
