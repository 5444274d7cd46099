// Makes a file or folder read-only for the length of a test, as a read-only mount or a
// write-protected file would be. Permission bits do not stop root, so as root the file is
// marked immutable instead (chattr +i), which stops root too. available() is false where
// neither works (a file system without the flag): the test should then skip.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

class ReadOnly {
public:
    explicit ReadOnly(const std::filesystem::path& path) : path_(path) {
        if (::geteuid() != 0) {
            std::error_code ec;
            mode_ = std::filesystem::status(path, ec).permissions();
            std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                   std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove, ec);
            done_ = !ec;
            byMode_ = true;
            return;
        }
        done_ = setImmutable(true);
    }
    ~ReadOnly() {
        if (!done_) return;
        if (byMode_) {
            std::error_code ec;
            std::filesystem::permissions(path_, mode_, ec);
        } else {
            setImmutable(false);
        }
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    bool available() const { return done_; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::filesystem::path path_;
    std::filesystem::perms mode_ = std::filesystem::perms::none;
    bool byMode_ = false;
    bool done_ = false;
};

}  // namespace testsupport
