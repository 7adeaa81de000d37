// Small POSIX file helpers for the engine's own files: whole-file reads,
// chunked reads, and the operating system's text for an error. Only ordinary
// files are read, so that a directory, a pipe or a device in the place of a
// definition or data file gives an error instead of a hang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelunor {

// The operating system's description of an errno value.
std::string OsErrorText(int err);

// True when the path names an ordinary file (symbolic links followed).
bool IsOrdinaryFile(const std::string& path);
// True when anything exists under the path.
bool PathExists(const std::string& path);

// A file opened for reading as bytes.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // False, with the error text, when the file cannot be opened or is not an
    // ordinary file.
    bool Open(const std::string& path, std::string& error);
    // The number of bytes read, 0 at the end of the file, -1 on an error.
    long Read(char* buffer, size_t size, std::string& error);
    void Close();
    // The file's length when it was opened, which it may have left since.
    size_t SizeWhenOpened() const { return sizeWhenOpened_; }

private:
    int fd_ = -1;
    size_t sizeWhenOpened_ = 0;
};

// Reads a whole ordinary file; false with the error text on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);

// Puts `data` at `path` as a cache is written: into a new file of its own in
// the same directory, created exclusively and never through a link, flushed
// to disk, then renamed over `path`. A link at `path` is replaced, never
// followed, and a reader sees the old file or the new one, never a part. On
// failure, false with the error text, and no new file is left behind.
bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& data, std::string& error);

// Puts `data` at `path` only when nothing is there, not even a dangling link:
// written into a new file of its own beside it, then linked in under the
// name, which fails rather than replace anything. A reader sees no file or
// the whole one. On failure, false with the error text (EEXIST's when
// something was there), and no new file is left behind.
bool CreateFileOnce(const std::string& path, const std::vector<uint8_t>& data, std::string& error);

}  // namespace kelunor
