// presentation.cpp -- the shared presenter and countdown, with the window's setting
#include "presentation.h"

#include "console_clock.h"
#include "console_stream.h"
#include "framebuffer_memory.h"
#include "loss_countdown.h"
#include "picture_presenter.h"
#include "screen_areas.h"
#include "settings_file.h"

#include <memory>
#include <string>

namespace presentation {
namespace {

bool with_text = false;
// Set by T and cleared by the next words call, so the switch reaches the window even when the
// framebuffer itself stays the same.
bool toggled = false;
std::unique_ptr<picture_presenter> presenter;
loss_countdown countdown;

// What the message line shows now, read from the framebuffer as the
// screen watch reads it.
const char *message_shown()
{
    // Without a framebuffer yet, the line counts as black.
    const uint32_t *fb = framebuffer_memory::cached();
    return fb ? screen_areas::classify(screen_areas::message, fb) : "black";
}

// Writes the present with_text to the settings file. A failure is only noted: the switch still
// holds for this run.
void keep()
{
    const std::string path = settings_file::path();
    std::string problem;
    if (path.empty())
        console_stream::note("tavlo: the console's text setting is not kept (neither XDG_CONFIG_HOME nor HOME is set)\n");
    else if (!settings_file::update(path, [](settings_file::kept &k, int on) { k.console_text = on != 0; }, with_text,
                                    problem))
        console_stream::note("tavlo: the console's text setting is not kept: %s\n", problem.c_str());
}

} // namespace

void start(bool text_given)
{
    settings_file::kept k;
    std::string problem;
    const std::string path = settings_file::path();
    // A bad file is said once, by the volume's start.
    if (!path.empty())
        settings_file::load(path, k, problem);
    // text_given can turn the text on but not off, and it is not saved here. The file changes when
    // T is pressed, which keeps the state it switches to.
    with_text = text_given || k.console_text;
    // Every sleep the console reports hands the countdown its time, its length and the message on
    // screen at that moment.
    console::on_sleep([](uint32_t asked) { countdown.slept(console::now(), asked, message_shown()); });
}

void toggle_text()
{
    with_text = !with_text;
    toggled = true;
    console_stream::note(with_text ? "tavlo: the console's text on the picture\n"
                                   : "tavlo: the console's text off the picture\n");
    keep();
}

int countdown_seconds() { return countdown.seconds(console::now()); }

const uint32_t *words(const uint32_t *framebuffer, int rows, bool &changed)
{
    // Made on the first call, and again when the row count changes, as from 480 to 528.
    if (!presenter || presenter->rows() != rows)
        presenter = std::make_unique<picture_presenter>(rows);
    const int s = countdown_seconds();
    // At 0 seconds the caption is empty; at 15 it reads "Next game in 15 s".
    const std::string caption = s > 0 ? "Next game in " + std::to_string(s) + " s" : "";
    const uint32_t *shown = presenter->present(framebuffer, with_text, changed, caption);
    // From here changed can go from false to true but not back. The presenter's own changes count
    // only while the text is off.
    changed = changed || toggled || (!with_text && presenter->take_changed());
    toggled = false;
    return shown;
}

} // namespace presentation
