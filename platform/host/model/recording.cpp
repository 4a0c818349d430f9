#include "recording.h"

#include "console_clock.h"
#include "console_input.h"
#include "console_stream.h"
#include "recorder.h"
#include "console_text.h"
#include "sound_watch.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

namespace recording {
namespace {

bool started = false;
recorder kept;
std::string name;         // the program, for messages
int fd = -1;              // the file written as the run goes, or -1
std::string file_path;
size_t written = 0;       // bytes of kept.text() in the file
std::string failure;

// The bytes in whole, retrying short writes.
bool write_all(int to, const char *bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(to, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void catch_up()
{
    const std::string &text = kept.text();
    if (fd < 0 || written == text.size())
        return;
    if (!write_all(fd, text.data() + written, text.size() - written)) {
        failure = file_path + ": " + strerror(errno);
        fprintf(console_stream::host_stderr(), "%s: cannot write the recording %s; it stops here\n", name.c_str(),
                failure.c_str());
        close(fd);
        fd = -1;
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

void start(const std::string &program, const std::string &made_by)
{
    if (started)
        return;
    started = true;
    name = program;
    kept.begin(console::config().tv_mode, console::config().clock_epoch, made_by, wall_clock());
    console::on_field([](int64_t at) {
        const console::controller &c = console::pad0();
        kept.field(at, c.plugged, c.held, sound_watch::heard());
        catch_up();
    });
    console::on_reset([] { kept.reset(console::now()); });
    console::on_text([](const char *text, size_t length) { kept.printed(text, length); });
    console::on_finish([] {
        kept.end(console::now(), console::ending() == "exit loader");
        catch_up();
        if (fd >= 0 && close(fd) != 0 && failure.empty())
            failure = file_path + ": " + strerror(errno);
        fd = -1;
    });
}

bool write_to(const std::string &path, std::string &error)
{
    const int f = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f < 0) {
        error = path + ": " + strerror(errno);
        return false;
    }
    fd = f;
    file_path = path;
    written = 0;
    catch_up();
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    return true;
}

std::string so_far()
{
    std::string text = kept.text();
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
    const std::string text = so_far();
    for (int k = 1; k < 1000; k++) {
        path = folder + "/tavlo-" + stamp + (k > 1 ? "-" + std::to_string(k) : "") + ".script";
        // Made anew, never over another file; written whole, then named.
        const std::string temporary = path + ".part";
        const int f = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (f < 0 && errno == EEXIST)
            continue;
        if (f < 0) {
            error = temporary + ": " + strerror(errno);
            return false;
        }
        const bool whole = write_all(f, text.data(), text.size()) && fsync(f) == 0;
        const int saved_errno = errno;
        if (close(f) != 0 || !whole) {
            error = path + ": " + strerror(whole ? errno : saved_errno);
            unlink(temporary.c_str());
            return false;
        }
        // A link fails if the name was taken meanwhile; a file system
        // without links (FAT) gets the file renamed, checked just before.
        int e = link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
        if (e == EPERM || e == EOPNOTSUPP || e == ENOSYS)
            e = access(path.c_str(), F_OK) == 0 ? EEXIST : rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
        unlink(temporary.c_str());
        if (e == EEXIST)
            continue;
        if (e != 0) {
            error = path + ": " + strerror(e);
            return false;
        }
        return true;
    }
    error = folder + ": no free name for the recording";
    return false;
}

const std::string &file_error() { return failure; }

} // namespace recording
