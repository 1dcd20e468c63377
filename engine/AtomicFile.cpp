/*
 * Replaces whole files through a temporary sibling and reads whole files back, reporting failures
 * as text with the system's reason where errno gives one. The write path runs in a fixed order:
 * create, write everything, flush, close, rename, then sync the folder. A failure up to and
 * including the rename removes the temporary file and leaves the target untouched.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}

std::string Describe(const std::string& action, const std::filesystem::path& path, int err) {
    return action + " " + path.string() + ": " + std::strerror(err);
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data, std::string* error) {
    const std::filesystem::path temp = AtomicTempPath(file);
    // O_TRUNC discards leftovers from an interrupted earlier write. A newly created file is
    // readable and writable by its owner only, and the rename carries that mode over to the
    // target.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, Describe("cannot create", temp, errno));

    auto abandon = [&](const std::string& what) {
        // Saved first because close and unlink may overwrite errno before the message is built.
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, Describe(what, temp, err));
    };
    std::size_t written = 0;
    while (written < data.size()) {
        // write may accept only part of the data: if 4 of 10 bytes go out, the next pass sends the
        // remaining 6 from offset 4. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename; otherwise the new name could reach the disk ahead of the
    // contents.
    if (::fsync(fd) != 0) return abandon("cannot flush");
    // Does not use abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Describe("cannot close", temp, err));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Describe("cannot replace", file, err));
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path; its folder is the working directory.
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, Describe("cannot open", file, errno));
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts no characters, which sets failbit on `text` and not on `in`, so the
    // result is an empty string rather than nullopt.
    text << in.rdbuf();
    if (in.bad()) {
        Fail(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace engine
