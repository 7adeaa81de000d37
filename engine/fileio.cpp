#include "engine/fileio.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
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
    sizeWhenOpened_ = static_cast<size_t>(st.st_size);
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
    // Straight into the result, as long as the file was and a byte more for
    // the read that finds its end, grown a block at a time should the file
    // grow meanwhile: a buffer of its own in between would be as many fresh
    // pages again at every start.
    constexpr size_t Block = 65536;
    out.resize(f.SizeWhenOpened() + 1);
    size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(used + Block);
        const long n = f.Read(reinterpret_cast<char*>(out.data() + used), out.size() - used, error);
        if (n <= 0) {
            out.resize(used);
            return n == 0;
        }
        used += static_cast<size_t>(n);
    }
}

namespace {

// Six characters for a new file's name, different in each try and process.
std::string UniqueSuffix() {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(::getpid()) << 32);
    std::string s;
    for (int i = 0; i < 6; ++i) {
        s += Letters[bits % (sizeof Letters - 1)];
        bits /= sizeof Letters - 1;
    }
    return s;
}

// Creates a file that did not exist, beside `path` and named after it.
int CreateBeside(const std::string& path, std::string& created) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = dir + "." + base + "." + UniqueSuffix();
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes data into a new file beside path and syncs it. False with errno's
// value in err, and the file removed, on failure.
bool WriteBeside(const std::string& path, const std::vector<uint8_t>& data, std::string& temp, int& err) {
    const int fd = CreateBeside(path, temp);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    err = errno;
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    std::string temp;
    int err = 0;
    if (!WriteBeside(path, data, temp, err)) {
        error = OsErrorText(err);
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = OsErrorText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool CreateFileOnce(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    std::string temp;
    int err = 0;
    if (!WriteBeside(path, data, temp, err)) {
        error = OsErrorText(err);
        return false;
    }
    // link() neither follows nor replaces what is at the new name.
    const bool ok = ::link(temp.c_str(), path.c_str()) == 0;
    if (!ok) error = OsErrorText(errno);
    ::unlink(temp.c_str());
    return ok;
}

}  // namespace kelunor
