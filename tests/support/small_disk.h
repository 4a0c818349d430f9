// small_disk.h -- a tiny file system of the test's own, to fill up
//
// A tmpfs mounted on a fresh folder inside a mount namespace that this test
// process enters on first use (as root; otherwise in a user namespace of
// its own): nothing else on the machine sees it, and it goes with the
// process. The programs the test starts see it too.
#pragma once
#include <stddef.h>

#include <functional>
#include <string>
#include <vector>

class small_disk {
public:
    explicit small_disk(size_t bytes = 256 * 1024);
    ~small_disk();
    small_disk(const small_disk &) = delete;
    small_disk &operator=(const small_disk &) = delete;

    const std::string &dir() const { return dir_; }
    std::string path(const std::string &name) const { return dir_ + "/" + name; }
    // Fills the disk with a file of zeros (".filler") until about `room`
    // bytes, in whole pages, are left.
    void fill(size_t room = 0);
    // A character device node on the disk: full() answers every write with
    // "No space left on device", as /dev/full does.
    std::string full(const std::string &name = "full");
    // A pipe on the disk, held open for reading while `writer` runs (so
    // that a program's open of it never waits): what came through it.
    std::string read_pipe(const std::string &name, const std::function<void()> &writer);
    // Every name in the disk's folder or a folder inside it, hidden ones
    // too, sorted.
    std::vector<std::string> names(const std::string &folder = "") const;

private:
    std::string dir_;
};
