/*
 * Feeds the console's text and each field's sound to one scoreboard, and sets the window's title
 * again only when the board or the countdown has changed.
 */
#include "window_title.h"

#include "console_text.h"
#include "scoreboard.h"
#include "screen.h"

#include <string>

namespace window_title {
namespace {
scoreboard board;
int shown_countdown = 0;

void show(int countdown)
{
    // take_changed() stands first so that every field calls it, even when the countdown differs.
    if (!board.take_changed() && countdown == shown_countdown)
        return;
    shown_countdown = countdown;
    char title[96];
    board.title(title, sizeof title);
    std::string text = title;
    if (countdown > 0)
        text += " \u00b7 next game in " + std::to_string(countdown) + " s";
    screen::set_title(text.c_str());
}
} // namespace

void start()
{
    console::on_text([](const char *text, size_t length) { board.printed(text, length); });
}

void field(sound_cue heard, int countdown)
{
    board.heard(heard);
    show(countdown);
}

} // namespace window_title
