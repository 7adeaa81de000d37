#include "engine/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace kelunor {

std::string OsErrorText(int err) { return std::system_category().message(err); }

bool IsOrdinaryFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path, std::string& error) {
    Close();
    // Non-blocking, so that opening a pipe cannot wait for a writer; the flag
    // makes no difference to an ordinary file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = OsErrorText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = OsErrorText(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? OsErrorText(EISDIR) : std::string("Not an ordinary file");
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

long InputFile::Read(char* buffer, size_t size, std::string& error) {
    if (fd_ < 0) {
        error = OsErrorText(EBADF);
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        error = OsErrorText(errno);
        return -1;
    }
}

void InputFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    InputFile f;
    if (!f.Open(path, error)) return false;
    char chunk[65536];
    for (;;) {
        const long n = f.Read(chunk, sizeof chunk, error);
        if (n < 0) return false;
        if (n == 0) return true;
        out.insert(out.end(), chunk, chunk + n);
    }
}

}  // namespace kelunor
