/*
 * Holds an exclusive flock on a folder from construction to destruction; closing the descriptor
 * releases it, and fd_ is -1 whenever no lock was taken.
 */
#include "foundation/MapVergrendeling.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vaxito {

MapVergrendeling::MapVergrendeling(const std::filesystem::path& map)
    : fd_(::open(map.empty() ? "." : map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        // An interrupted wait retries; any other error closes the descriptor and leaves no lock.
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

MapVergrendeling::~MapVergrendeling() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace vaxito
