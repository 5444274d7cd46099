// A disk of a fixed, small size for the length of a test: a tmpfs mounted on a fresh folder,
// which the kernel fills and refuses (ENOSPC) exactly as a full disk. fill() takes every free
// byte with a file of its own and makeRoom() deletes it, as a player freeing space would.
//
// Mounting needs root (CI runs as root); elsewhere mounted() is false and problem() says why,
// and the test should skip with it.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace testsupport {

class SmallDisk {
public:
    // `files` > 0 also caps the files and folders it holds (its root is one), as a disk whose
    // table of files is full: then even a new folder is refused.
    explicit SmallDisk(size_t bytes, size_t files = 0) : temp_("skyguard-small-disk") {
        root_ = temp_.path() / "disk";
        std::error_code ec;
        std::filesystem::create_directories(root_, ec);
        std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (files > 0) options += ",nr_inodes=" + std::to_string(files);
        if (::mount("tmpfs", root_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            mounted_ = true;
        else
            problem_ = std::string("cannot mount a tmpfs of a fixed size here (") + std::strerror(errno) + "; it needs root)";
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& root() const { return root_; }

    // Writes until the disk refuses; returns the bytes taken.
    size_t fill() {
        const std::filesystem::path filler = root_ / ("filler-" + std::to_string(fillers_++));
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return 0;
        const std::vector<char> block(4096, 'x');
        size_t taken = 0;
        for (size_t chunk = block.size(); chunk > 0; chunk /= 2) {
            ssize_t n;
            while ((n = ::write(fd, block.data(), chunk)) > 0) taken += static_cast<size_t>(n);
        }
        ::close(fd);
        return taken;
    }
    // Deletes everything fill() wrote.
    void makeRoom() {
        std::error_code ec;
        for (int i = 0; i < fillers_; ++i) std::filesystem::remove(root_ / ("filler-" + std::to_string(i)), ec);
    }
    size_t freeBytes() const {
        struct statvfs s {};
        if (::statvfs(root_.c_str(), &s) != 0) return 0;
        return static_cast<size_t>(s.f_bavail) * s.f_frsize;
    }

private:
    TempDir temp_;
    std::filesystem::path root_;
    bool mounted_ = false;
    int fillers_ = 0;
    std::string problem_;
};

}  // namespace testsupport
