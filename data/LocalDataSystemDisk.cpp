/*
 * Carries out the store's file operations with POSIX calls and std::filesystem, reporting failure
 * by result instead of by exception for the system calls. Durable replacement takes three steps in
 * order: WriteFile flushes the new content, Rename swaps the name, and SyncFolder flushes the
 * folder entry. The object holds no state, so System can hand one shared instance to every caller.
 */
#include "data/LocalDataSystemDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

LocalDataDisk& LocalDataDisk::System() {
    static LocalDataSystemDisk disk;
    return disk;
}

bool LocalDataSystemDisk::ReadFile(const std::string& path, std::string& out) {
    int fd = -1;
    // A signal can interrupt open before it finishes; that is no failure, so it is tried again.
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    std::string data;
    struct stat st {};
    // The size only saves reallocations; the loop below reads to the end whatever fstat said.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Set only after a complete read, so a failed one leaves the caller's string untouched.
    out = std::move(data);
    return true;
}

bool LocalDataSystemDisk::WriteFile(const std::string& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        // write may take fewer bytes than asked, so the next round starts after those accepted.
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fdatasync(fd) == 0;
    // Closed even when the flush failed, so the descriptor does not leak.
    const bool closed = ::close(fd) == 0;
    return synced && closed;
}

bool LocalDataSystemDisk::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool LocalDataSystemDisk::Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool LocalDataSystemDisk::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LocalDataSystemDisk::MakeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the outcome is tested
    // separately.
    return std::filesystem::is_directory(path, ec);
}

std::vector<std::string> LocalDataSystemDisk::ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

bool LocalDataSystemDisk::SyncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
