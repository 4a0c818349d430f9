// output_file.h -- files written whole or not at all, and inputs read with a limit
//
// A regular file, or a path where nothing is yet, is written to a temporary
// file beside it and renamed over it only when finish() has written, synced
// and closed it: until then the old file stays as it was. A device or a pipe
// at the path is written in place and never replaced. A symbolic link is
// followed: the file it points to is replaced and the link left as it was.
// A name of one of the program's own descriptors (/dev/stdout, /dev/fd/N)
// is written to that descriptor.
// Used by the build tools and by the PC programs alike.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class output_file {
public:
    output_file() = default;
    output_file(const output_file &) = delete;
    output_file &operator=(const output_file &) = delete;
    // An unfinished file is abandoned.
    ~output_file() { abandon(); }

    // False, with error(), if the path cannot be written.
    bool open(const std::string &path);
    // The same, but written in place from the first byte (the old contents
    // gone): a record that must outlast a killed program, to its last
    // flush(). finish() then closes it where it is.
    bool open_in_place(const std::string &path);
    // Buffered; false from the first failure on (later writes do nothing).
    bool write(const void *bytes, size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    bool printf(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Hands what is buffered to the system now.
    bool flush();
    // Writes over bytes already written, `offset` bytes from the start (a
    // header filled in last). Fails on a pipe.
    bool write_at(uint64_t offset, const void *bytes, size_t size);
    // Writes the rest, syncs and closes, then puts the file in place. False,
    // with error(), if anything failed: the old file then stays. With
    // `new_only`, a file already at the path (a link too) is never replaced:
    // false with "File exists".
    bool finish(bool new_only = false);
    // Removes the temporary file: the path stays as it was.
    void abandon();

    bool is_open() const { return fd_ >= 0; }
    bool failed() const { return !error_.empty(); }
    // Whether bytes already written can be written over (not a pipe).
    bool seekable() const;
    // What went wrong, as "No space left on device".
    const std::string &error() const { return error_; }

private:
    // Forgets the file before, and finds where `path` leads (not a folder);
    // a descriptor's name (/dev/stdout) is opened at once.
    bool find_target(const std::string &path, struct stat &st, bool &exists);
    bool fail(int err);
    bool drain();
    int fd_ = -1;
    std::string target_;    // the file written: the path, or where its links lead
    std::string temporary_; // empty when the output is written in place
    std::string buffer_;
    std::string error_;
};

// Removes every temporary file that an output_file is writing now: for a
// signal handler (it only unlinks), before the program dies of the signal.
void remove_temporary_files();

// Writes `bytes` to `path` whole or not at all. False with the reason.
bool write_whole_file(const std::string &path, const void *bytes, size_t size, std::string &error);
inline bool write_whole_file(const std::string &path, std::string_view bytes, std::string &error)
{
    return write_whole_file(path, bytes.data(), bytes.size(), error);
}

// Of the files a program is given, as (what, path) with "--trace" for what,
// the first two that are one file: the same device and inode once links are
// followed, or the same name where nothing is yet. A message such as
// "--script and --record name the same file F", else empty. Devices, pipes
// and the program's own descriptors (/dev/stdout) may be named twice, and
// so may a file that only the option `input` (the inputs) names.
std::string same_file_among(const std::vector<std::pair<std::string, std::string>> &files, const std::string &input);

// Writes `bytes` whole to `path` only if nothing is there, not even a link;
// false with the reason, and `taken` when that was a file at the path
// (one made meanwhile by another program too).
bool write_new_file(const std::string &path, std::string_view bytes, std::string &error, bool &taken);

// Reads a file of at most `limit` bytes (a device or a pipe too). False with
// the reason, as "more than 24 MiB" for a larger one.
bool read_whole_file(const std::string &path, size_t limit, std::vector<uint8_t> &bytes, std::string &error);
