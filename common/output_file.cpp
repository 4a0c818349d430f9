/*
 * Writes output through a 64 KiB buffer, as a rule into a hidden temporary file that takes the
 * target's name only at the end, and reads inputs up to a size limit. Opening first resolves the
 * path: a descriptor's name is duplicated, links are followed, and devices are opened directly.
 * Writes then collect in the buffer until drain() passes them on, and finish() syncs, closes and
 * renames. The first error sticks and blocks later writes until the next open. A process-wide
 * table of temporary names lets a signal handler delete what is unfinished.
 */
#include "output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace {

// Both the threshold at which buffered output is drained and the largest single read.
constexpr size_t buffer_size = 1 << 16;
// A chain of links that has not ended after this many steps is taken for a loop.
constexpr int max_links = 40;

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string folder_of(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the links at `path` lead, one after another; errno on failure.
bool follow_links(const std::string &path, std::string &target)
{
    target = path;
    for (int k = 0; k < max_links; k++) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0)
            return errno == ENOENT; // nothing there yet: a new file
        if (!S_ISLNK(st.st_mode))
            return true;
        // Some links, such as those under /proc, report size 0, so 255 is assumed for them.
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0)
            return false;
        link.resize(static_cast<size_t>(n));
        // A relative link counts from the folder that holds it: /x/a pointing to b leads to /x/b.
        target = link[0] == '/' ? link : folder_of(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// The descriptor that a name such as /dev/stdout or /proc/self/fd/3 stands
// for, or -1: such a file is the program's own open stream, written through
// a copy of that descriptor (its offset shared), never replaced.
int descriptor_named(const std::string &path)
{
    std::string name = path;
    // The name is tested before its link is read: /dev/stdout leads to /proc/self/fd/1, which must
    // give 1 and not be followed on to the file open there.
    for (int k = 0; k < max_links; k++) {
        const std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
        for (const std::string &folder : {std::string("/dev/fd/"), std::string("/proc/self/fd/"), own})
            if (name.rfind(folder, 0) == 0 && name.size() > folder.size() &&
                name.find_first_not_of("0123456789", folder.size()) == std::string::npos)
                return atoi(name.c_str() + folder.size());
        char link[4096];
        const ssize_t n = readlink(name.c_str(), link, sizeof link - 1);
        if (n <= 0)
            return -1;
        link[n] = '\0';
        name = link[0] == '/' ? std::string(link) : folder_of(name) + "/" + link;
    }
    return -1;
}

// A single write() may take only part of the bytes, so this goes on from where it stopped. On
// false, errno holds the reason.
bool write_all(int fd, const char *bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so one is supplied; otherwise callers would report a
        // stale error.
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Uses the largest unit that divides evenly: 25165824 is "24 MiB", 2048 is "2 KiB", 1536 stays
// "1536 bytes".
std::string size_text(size_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

namespace {

// The temporary files being written, for a signal handler to remove: each
// slot holds a name of its own, or null.
constexpr int most_temporaries = 64;
// Atomic slots, so that a handler can read them while the program is adding or removing names.
std::atomic<char *> temporaries[most_temporaries];

void remember(const std::string &name)
{
    char *copy = strdup(name.c_str());
    for (std::atomic<char *> &slot : temporaries) {
        // Reset for each slot, because a failed exchange overwrites it with the name found there.
        char *none = nullptr;
        if (copy && slot.compare_exchange_strong(none, copy))
            return;
    }
    free(copy); // more at once than the slots: that one is not removed on a signal
}

void forget(const std::string &name)
{
    for (std::atomic<char *> &slot : temporaries) {
        char *held = slot.load();
        // The slot is emptied before its string is freed, so no freed name stays in the table.
        if (held && name == held && slot.compare_exchange_strong(held, nullptr)) {
            free(held);
            return;
        }
    }
}

} // namespace

void remove_temporary_files()
{
    for (std::atomic<char *> &slot : temporaries)
        if (char *name = slot.load())
            unlink(name);
}

// Keeps the first error only, so a later EBADF cannot hide the real cause. It returns false so
// that callers can return its result directly.
bool output_file::fail(int err)
{
    if (error_.empty())
        error_ = strerror(err);
    return false;
}

bool output_file::find_target(const std::string &path, struct stat &st, bool &exists)
{
    // Anything still open from an earlier use is dropped first, which lets one object write
    // several files in turn.
    abandon();
    error_.clear();
    buffer_.clear();
    if (path.empty())
        return fail(ENOENT);
    exists = false;
    // An open descriptor by its name: taken as it is, already open.
    if (const int fd = descriptor_named(path); fd >= 0) {
        // A duplicate, so that closing it in finish() leaves the program's own stream open.
        fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        return fd_ >= 0 || fail(errno);
    }
    if (!follow_links(path, target_))
        return fail(errno);
    exists = stat(target_.c_str(), &st) == 0;
    return !(exists && S_ISDIR(st.st_mode)) || fail(EISDIR);
}

bool output_file::open(const std::string &path)
{
    struct stat st;
    bool exists;
    // Two cases end here: an error, with fd_ still -1, or a descriptor's name that find_target()
    // has already opened.
    if (!find_target(path, st, exists) || fd_ >= 0)
        return fd_ >= 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // temporary_ stays empty for a device or pipe, which later tells finish() to neither sync
        // nor rename.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        return fd_ >= 0 || fail(errno);
    }
    // Hidden beside the target, in the folder the rename stays inside.
    const std::string folder = folder_of(target_);
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string name = target_.substr(target_.rfind('/') + 1);
    static unsigned serial = 0;
    for (int attempt = 0; fd_ < 0; attempt++) {
        // For /x/a.bin in process 1234 the first name is /x/.a.bin.1234-0.tmp. O_EXCL refuses a
        // name already in use, and the next serial is tried.
        temporary_ = folder + "/." + name + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int err = errno;
            // The name was not created here, so it is cleared before abandon() could unlink
            // somebody else's file.
            temporary_.clear();
            return fail(err);
        }
    }
    remember(temporary_);
    // The new file keeps the permissions of the one it replaces.
    if (exists && fchmod(fd_, st.st_mode & 07777) != 0) {
        // Saved first, since the calls inside abandon() can change errno.
        const int err = errno;
        abandon();
        return fail(err);
    }
    return true;
}

bool output_file::open_in_place(const std::string &path)
{
    struct stat st;
    bool exists;
    if (!find_target(path, st, exists) || fd_ >= 0)
        return fd_ >= 0;
    const bool regular = !exists || S_ISREG(st.st_mode);
    // With no temporary name set, finish() only drains and closes, and abandon() leaves the file
    // where it is.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (regular ? O_TRUNC : 0), 0666);
    return fd_ >= 0 || fail(errno);
}

bool output_file::drain()
{
    if (!buffer_.empty() && !write_all(fd_, buffer_.data(), buffer_.size()))
        return fail(errno);
    buffer_.clear();
    return true;
}

bool output_file::write(const void *bytes, size_t size)
{
    if (fd_ < 0 || failed())
        return fail(EBADF);
    // Large blocks skip the buffer, but only when it is empty; otherwise they would overtake
    // earlier bytes.
    if (buffer_.empty() && size >= buffer_size)
        return write_all(fd_, static_cast<const char *>(bytes), size) || fail(errno);
    buffer_.append(static_cast<const char *>(bytes), size);
    return buffer_.size() < buffer_size || drain();
}

bool output_file::printf(const char *format, ...)
{
    char line[512];
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    if (n < 0)
        return fail(EINVAL);
    if (static_cast<size_t>(n) < sizeof line)
        return write(line, static_cast<size_t>(n));
    // Reached from 512 characters up, as line[] also holds the terminating zero. The first pass
    // used up the argument list, so it is started again.
    std::string longer(static_cast<size_t>(n) + 1, '\0');
    va_start(ap, format);
    vsnprintf(longer.data(), longer.size(), format, ap);
    va_end(ap);
    return write(longer.data(), static_cast<size_t>(n));
}

bool output_file::flush()
{
    if (fd_ < 0 || failed())
        return fail(EBADF);
    return drain();
}

bool output_file::seekable() const { return fd_ >= 0 && lseek(fd_, 0, SEEK_CUR) >= 0; }

bool output_file::write_at(uint64_t offset, const void *bytes, size_t size)
{
    // Buffered bytes belong at the current end, so they must go out before the position moves;
    // afterwards it is put back there for the next write.
    if (!flush())
        return false;
    const off_t end = lseek(fd_, 0, SEEK_CUR);
    if (end < 0 || lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0 ||
        !write_all(fd_, static_cast<const char *>(bytes), size) || lseek(fd_, end, SEEK_SET) < 0)
        return fail(errno);
    return true;
}

bool output_file::finish(bool new_only)
{
    if (fd_ < 0 || failed()) {
        abandon();
        return fail(EBADF);
    }
    bool done = drain();
    // Synced before the rename, so that the new name does not come to stand for data that never
    // reached the disk.
    if (done && !temporary_.empty() && fsync(fd_) != 0)
        done = fail(errno);
    const int fd = fd_;
    // Cleared before close(), so that abandon() cannot close the same number twice.
    fd_ = -1;
    if (close(fd) != 0 && done)
        done = fail(errno);
    // A new file takes its name only if no file has it, as O_EXCL would,
    // and whole: link() fails on a name that is taken.
    if (done && !temporary_.empty() &&
        (new_only ? link(temporary_.c_str(), target_.c_str()) != 0 || unlink(temporary_.c_str()) != 0
                  : rename(temporary_.c_str(), target_.c_str()) != 0))
        done = fail(errno);
    if (!done)
        abandon();
    // Still set only on success, as abandon() has already cleared it after a failure.
    if (!temporary_.empty())
        forget(temporary_);
    temporary_.clear();
    return done;
}

void output_file::abandon()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        forget(temporary_);
    }
    temporary_.clear();
    buffer_.clear();
}

bool write_whole_file(const std::string &path, const void *bytes, size_t size, std::string &error)
{
    output_file out;
    if (out.open(path) && out.write(bytes, size) && out.finish())
        return true;
    error = out.error();
    return false;
}

bool write_new_file(const std::string &path, std::string_view bytes, std::string &error, bool &taken)
{
    taken = false;
    struct stat st;
    // lstat() also sees a link that leads nowhere. This early test saves writing in vain;
    // finish(true) still catches a file made in the meantime.
    if (lstat(path.c_str(), &st) == 0) {
        taken = true;
        error = strerror(EEXIST);
        return false;
    }
    output_file out;
    if (out.open(path) && out.write(bytes.data(), bytes.size()) && out.finish(true))
        return true;
    taken = out.error() == strerror(EEXIST);
    error = out.error();
    return false;
}

namespace {

// What a path names, for telling whether two paths are one file: false for
// a device, a pipe or a descriptor's name, which are streams and may be
// shared.
bool file_key(const std::string &path, dev_t &dev, ino_t &ino, std::string &name)
{
    if (descriptor_named(path) >= 0)
        return false;
    std::string target;
    if (!follow_links(path, target))
        return false;
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        // An existing file is known by device and inode alone, so two hard links to it match. A
        // file still to be made gets its folder's numbers plus a name that is not empty, so the
        // two kinds never match.
        name.clear();
        dev = st.st_dev, ino = st.st_ino;
        return S_ISREG(st.st_mode);
    }
    // Nothing there yet: its folder and its name.
    name = target.substr(target.rfind('/') + 1);
    if (name.empty() || stat(folder_of(target).c_str(), &st) != 0)
        return false;
    dev = st.st_dev, ino = st.st_ino;
    return true;
}

} // namespace

std::string same_file_among(const std::vector<std::pair<std::string, std::string>> &files, const std::string &input)
{
    struct key {
        dev_t dev;
        ino_t ino;
        std::string name;
        size_t index;
    };
    std::vector<key> seen;
    for (size_t k = 0; k < files.size(); k++) {
        key here{};
        here.index = k;
        if (!file_key(files[k].second, here.dev, here.ino, here.name))
            continue;
        // A pair is let through only when both sides are the input option; an input that is also
        // an output is reported.
        for (const key &before : seen)
            if (before.dev == here.dev && before.ino == here.ino && before.name == here.name &&
                (files[before.index].first != input || files[k].first != input))
                return files[before.index].first + " and " + files[k].first + " name the same file " +
                       files[k].second;
        seen.push_back(here);
    }
    return "";
}

bool read_whole_file(const std::string &path, size_t limit, std::vector<uint8_t> &bytes, std::string &error)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        error = strerror(fd < 0 ? errno : EISDIR);
        if (fd >= 0)
            close(fd);
        return false;
    }
    // One byte past the limit tells a file of exactly `limit` bytes from a
    // larger one.
    for (;;) {
        const size_t had = bytes.size();
        const size_t room = limit + 1 - had;
        if (room == 0)
            break;
        // Grown before each read and cut back to what arrived. With a limit of 100 the first read
        // asks for 101 bytes, and getting all 101 proves the file too large.
        bytes.resize(had + (room < buffer_size ? room : buffer_size));
        const ssize_t n = read(fd, bytes.data() + had, bytes.size() - had);
        if (n < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (n <= 0) {
            bytes.resize(had);
            if (n < 0) {
                error = strerror(errno);
                close(fd);
                return false;
            }
            break;
        }
        bytes.resize(had + static_cast<size_t>(n));
    }
    close(fd);
    if (bytes.size() > limit) {
        bytes.clear();
        error = "more than " + size_text(limit);
        return false;
    }
    return true;
}
