/*
 * Replaces files through a temporary neighbour and reads files whole. The write goes in a fixed
 * order: write, fsync, close, rename, then fsync of the folder; a failure up to the rename removes
 * the temporary file and leaves the target as it was.
 */
#include "platform/AtomicFile.h"

#include "platform/Random.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write() may take only part of the data: if 4 of 10 bytes go out, `p` moves on by 4 and
        // the loop retries with 6.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error,
                         unsigned mode) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + path + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // This call reports through `ec` and not errno, so `fail` would print the wrong reason.
    if (ec) {
        if (error) *error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    std::string temp = (folder / ("." + target.filename().string() + "." + RandomHex(6) + ".tmp")).string();
    // O_EXCL refuses a name that already exists, and the process umask may clear bits of `mode`.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return fail("cannot create temporary file for");
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Kept because close() and unlink() can overwrite errno, which `fail` reads for its message.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return fail("cannot write");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temp.c_str());
        errno = savedErrno;
        return fail("cannot replace");
    }
    // The new content is already in place, so a failure to flush the folder is not reported.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, bool* missing) {
    if (missing) *missing = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (missing) *missing = !std::filesystem::exists(path, ec);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file arrives here and gives an empty string, not nullopt.
    return text.str();
}

}  // namespace platform
