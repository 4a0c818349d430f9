/*
 * Gives a test a tmpfs of limited size, with ways to make writes fail and to watch what a program
 * writes. The constructor first moves the process into its own mount namespace, once per process,
 * and then mounts on a fresh folder; the other methods work inside that mount until the destructor
 * detaches it. Set-up steps that fail throw an exception with the text of errno.
 */
#include "small_disk.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error("small_disk: " + what + ": " + strerror(errno));
}

void write_text(const char *path, const std::string &text)
{
    const int fd = open(path, O_WRONLY);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        fail(std::string("cannot write ") + path);
    close(fd);
}

// A mount namespace of this process alone, whose mounts go nowhere else.
void enter_own_mounts()
{
    static bool entered = false;
    if (entered)
        return;
    if (geteuid() != 0) {
        // Both ids are read before unshare, since in a new user namespace they show as the
        // overflow id until the maps are written. Linux refuses CLONE_NEWUSER to a process with
        // several threads, so the first small_disk has to come before any thread is started.
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            fail("cannot make a user and mount namespace");
        // An unprivileged process may write gid_map only after setgroups is denied. Each map line
        // makes id 0 inside stand for the caller's id outside, for a range of one: "0 1000 1".
        write_text("/proc/self/setgroups", "deny");
        write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    } else if (unshare(CLONE_NEWNS) != 0) {
        fail("cannot make a mount namespace");
    }
    // A new mount namespace inherits how mounts propagate; where / is shared, the tmpfs would
    // otherwise appear outside as well.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail("cannot make the mounts private");
    entered = true;
}

} // namespace

small_disk::small_disk(size_t bytes)
{
    enter_own_mounts();
    const char *tmp = getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavlo-disk-XXXXXX";
    if (!mkdtemp(templ.data()))
        fail("cannot make " + templ);
    dir_ = templ;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0)
        fail("cannot mount a tmpfs on " + dir_);
}

small_disk::~small_disk()
{
    // Detaching works even while a file on the disk is still open. It comes first because rmdir
    // cannot remove a folder that is a mount point here.
    umount2(dir_.c_str(), MNT_DETACH);
    rmdir(dir_.c_str());
}

void small_disk::fill(size_t room)
{
    const std::string filler = path(".filler");
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        fail("cannot make " + filler);
    static const char page[4096] = {};
    // A short or failed write ends the loop, which is how the full disk shows itself.
    while (write(fd, page, sizeof page) == static_cast<ssize_t>(sizeof page)) {
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    // Rounding the kept length down to whole pages can only leave more room. With a filler of
    // 262144 bytes and room 5000, 257144 becomes 62 pages or 253952 bytes, which frees 8192. A
    // room larger than the filler empties it.
    const off_t keep = size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0;
    if (ftruncate(fd, keep / 4096 * 4096) != 0)
        fail("cannot shorten " + filler);
    close(fd);
}

std::string small_disk::full(const std::string &name)
{
    const std::string node = path(name);
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        fail("cannot make the device " + node);
    return node;
}

std::vector<std::string> small_disk::names(const std::string &folder) const
{
    std::vector<std::string> found;
    // A folder that cannot be opened gives an empty list.
    if (DIR *d = opendir(folder.empty() ? dir_.c_str() : path(folder).c_str())) {
        while (const dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                found.push_back(e->d_name);
        closedir(d);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string small_disk::read_pipe(const std::string &name, const std::function<void()> &writer)
{
    const std::string pipe = path(name);
    if (mkfifo(pipe.c_str(), 0600) != 0)
        fail("cannot make the pipe " + pipe);
    // Without O_NONBLOCK this open would wait for a writer, which starts only further down.
    const int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        fail("cannot open the pipe " + pipe);
    // Read until the writer has ended and the pipe is empty.
    std::atomic<bool> ended{false};
    std::string received;
    // Draining on a second thread keeps writer from blocking once the pipe's buffer is full.
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0)
                received.append(buffer, static_cast<size_t>(n));
            else if (n == 0 && ended)
                break;
            else
                usleep(1000);
        }
    });
    writer();
    ended = true;
    reader.join();
    close(fd);
    return received;
}
