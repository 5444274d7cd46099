#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

InstanceLock::~InstanceLock() { release(); }

InstanceLock::State InstanceLock::acquire(const std::filesystem::path& file) {
    release();
    problem_.clear();
    std::error_code ignored;  // a folder that cannot be made shows up as the open failing
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Read-only is enough for flock, so a write-protected save is still locked (and read).
    fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        problem_ = file.string() + " could not be opened (" + std::strerror(errno) + ")";
        return state_ = State::Unavailable;
    }
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) return state_ = State::Held;
    const int error = errno;
    if (error == EWOULDBLOCK) return state_ = State::HeldByAnother;
    problem_ = file.string() + " could not be locked (" + std::strerror(error) + ")";
    return state_ = State::Unavailable;
}

void InstanceLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
    state_ = State::None;
}

}  // namespace engine
