/*
 * Turns a small text file of name=value lines into a kept and back. update joins the two halves:
 * load, one change, then save, which makes the folders and hands the whole text to
 * write_whole_file. A failure comes back as false with a message in problem, and load fills the
 * caller's struct only once the last line has passed.
 */
#include "settings_file.h"

#include "output_file.h"
#include "user_folders.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace settings_file {

namespace {

// A settings file is a few lines; anything larger is not one.
constexpr size_t largest = 4096;

// Makes each folder of the path up to its last '/'.
bool make_folders(const std::string &file, std::string &problem)
{
    // The search starts at 1 so that a leading '/' is not taken for a folder with an empty name:
    // /a/b/settings makes /a, then /a/b. A folder already there gives EEXIST and is passed over.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            problem = "cannot make " + folder + ": " + strerror(errno);
            return false;
        }
    }
    return true;
}

// "0" to "100" exactly.
bool parse_volume(const std::string &text, int &volume)
{
    // At most three digits get through, so atoi cannot overflow: -5 fails here, 101 at the range
    // check below. volume is written even when 101 is refused, so the caller must then discard it.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    volume = atoi(text.c_str());
    return volume <= 100;
}

} // namespace

std::string path() { return user_folders::in("XDG_CONFIG_HOME", ".config", "tavlo/settings"); }

bool load(const std::string &path, kept &k, std::string &problem)
{
    // Opened without waiting (a pipe would block its open until a writer
    // came), then taken only if it is a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT)
        return true;
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = path + ": " + (fd < 0 ? strerror(errno) : "not a regular file");
        if (fd >= 0)
            close(fd);
        return false;
    }
    std::string text;
    // One byte more than the limit, so that a file of 4097 bytes shows itself as too large without
    // being read to its end.
    char buffer[largest + 1];
    for (ssize_t n; text.size() <= largest && (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = path + ": " + strerror(errno);
            close(fd);
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (text.size() > largest) {
        problem = path + ": more than " + std::to_string(largest) + " bytes, not a settings file";
        return false;
    }
    // Lines are parsed into a copy that starts from k, so a bad third line leaves k untouched, and
    // a setting the file does not name keeps the caller's value. A name given twice takes its last
    // value.
    kept read = k;
    int line_number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        line_number++;
        // The comment goes before the trailing blanks, so 'volume=80 # low' comes down to
        // 'volume=80'. Blanks at the front or around '=' stay, and the line is refused.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (name == "console_text" && eq != std::string::npos) {
            if (value != "0" && value != "1") {
                problem = path + ":" + std::to_string(line_number) + ": console_text is 0 or 1, not '" + value + "'";
                return false;
            }
            read.console_text = value == "1";
        } else if (name == "volume" && eq != std::string::npos) {
            if (!parse_volume(value, read.volume)) {
                problem = path + ":" + std::to_string(line_number) + ": the volume is 0 to 100, not '" + value + "'";
                return false;
            }
        } else {
            problem = path + ":" + std::to_string(line_number) + ": not a setting: '" + line + "'";
            return false;
        }
    }
    k = read;
    return true;
}

bool save(const std::string &path, const kept &k, std::string &problem)
{
    if (!make_folders(path, problem))
        return false;
    // Only a regular file is replaced: a pipe or a device is not one.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        problem = "cannot write " + path + ": not a regular file";
        return false;
    }
    const std::string text = "# tavlo's settings, kept by the window\nvolume=" + std::to_string(k.volume) +
                             "\nconsole_text=" + (k.console_text ? "1" : "0") + "\n";
    std::string error;
    if (!write_whole_file(path, text.data(), text.size(), error)) {
        problem = "cannot write " + path + ": " + error;
        return false;
    }
    return true;
}

bool update(const std::string &path, void (*change)(kept &, int), int value, std::string &problem)
{
    kept k;
    std::string unreadable;
    if (!load(path, k, unreadable)) {
        // A file there that was refused is left as it is; a path that
        // cannot be reached is tried, and said if it fails.
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link that loops counts as a file there
        // and is not replaced.
        if (lstat(path.c_str(), &st) == 0) {
            problem = unreadable + "; it is left as it is";
            return false;
        }
        k = kept{};
    }
    // save writes the volume unchecked and load refuses one outside 0 to 100, so change has to
    // keep it in range.
    change(k, value);
    return save(path, k, problem);
}

} // namespace settings_file
