/*
 * Keeps the run's script in memory and feeds it from the console model's hooks, which start()
 * registers. An open file follows that text: after each field, catch_up() hands it the bytes it
 * lacks. write_to() can therefore come later in the run and still get everything from the first
 * line. save() works apart from that file and writes a finished copy of the text so far. Failures
 * of either kind end up in one string, which file_error() returns.
 */
#include "recording.h"

#include "console_clock.h"
#include "console_input.h"
#include "console_text.h"
#include "output_file.h"
#include "recorder.h"
#include "sound_watch.h"

#include <time.h>
#include <unistd.h>

namespace recording {
namespace {

bool started = false;
recorder kept;
std::function<void(const std::string &)> say;
output_file file;     // written as the run goes, when open
std::string file_path;
size_t written = 0;   // bytes of kept.text() handed to the file
std::string failure;

// Hands the file what it has not had yet. `tell`: a failure is said at
// once (when the caller does not say it itself).
void catch_up(bool tell = true)
{
    const std::string &text = kept.text();
    // Most fields may add nothing, and then no write is made. With 100 bytes kept and 60 written,
    // the 40 bytes from offset 60 go out.
    if (!file.is_open() || written == text.size())
        return;
    if (!file.write(text.data() + written, text.size() - written) || !file.flush()) {
        failure = file_path + ": " + file.error();
        if (tell)
            say("cannot write the recording " + failure + "; it stops here");
        file.abandon();
        return;
    }
    written = text.size();
}

time_t wall_clock()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec;
}

} // namespace

void start(const std::string &made_by, std::function<void(const std::string &)> to_say)
{
    // A second start would register the hooks again, and every field would be recorded twice.
    if (started)
        return;
    started = true;
    say = std::move(to_say);
    const console::settings &machine = console::config();
    kept.begin(machine.tv_mode, machine.clock_epoch, machine.clock_fraction_us, made_by, wall_clock());
    console::on_field([](int64_t at) {
        // Field hooks run after the driver's turn and just before the sample, so what the port
        // holds here is what the sample will take.
        const controller_port::port &c = console::pad0();
        kept.field(at, c.plugged, c.held, sound_watch::heard());
        catch_up();
    });
    console::on_reset([] { kept.reset(console::now()); });
    console::on_text([](const char *text, size_t length) { kept.printed(text, length); });
    console::on_finish(end);
}

void end()
{
    if (!started)
        return;
    // Must match the text leave_for_loader() ends the run with; it decides whether the end line is
    // put a microsecond later.
    kept.end(console::now(), console::ending() == "exit loader");
    catch_up();
    // An earlier failure is kept, as it tells the first cause.
    if (file.is_open() && !file.finish() && failure.empty())
        failure = file_path + ": " + file.error();
}

bool write_to(const std::string &path, std::string &error)
{
    file_path = path;
    // From zero, so that the new file gets the whole text and not just what follows.
    written = 0;
    if (!file.open_in_place(path)) {
        error = path + ": " + file.error();
        return false;
    }
    catch_up(false);
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    return true;
}

std::string so_far()
{
    std::string text = kept.text();
    // The end line goes on the copy only; the kept text goes on without it.
    if (!kept.ended())
        text += std::to_string(console::now()) + " end   # saved here; the run went on\n";
    return text;
}

bool save(const std::string &folder, std::string &path, std::string &error)
{
    const time_t now = wall_clock();
    struct tm local;
    char stamp[32] = "unknown";
    if (localtime_r(&now, &local))
        strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // A name no file has yet, taken only if no other program took it
    // meanwhile: never over an earlier recording.
    for (int k = 1; k < 1000; k++) {
        path = folder + "/tavlo-" + stamp + (k > 1 ? "-" + std::to_string(k) : "") + ".script";
        bool taken = false;
        if (write_new_file(path, so_far(), error, taken))
            return true;
        // The name exists already: try the next number. Any other failure would meet the next name
        // too, so it ends the search.
        if (taken)
            continue;
        error = path + ": " + error;
        failure = error;
        return false;
    }
    error = failure = folder + ": no free name for the recording";
    return false;
}

const std::string &file_error() { return failure; }

} // namespace recording
