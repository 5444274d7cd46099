// The real binary as a child process whose log (stdout and stderr together) is read as it
// comes, so a test can act at a moment of the run: kill it with SIGKILL right after a log line,
// as a crash or a phone's task killer would.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts `binary` with `args`; started() is false when the pipe or the fork failed.
    GameProcess(const std::string& binary, const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::vector<std::string> argv{binary};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(cargv[0], cargv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            return;
        }
        fd_ = fds[0];
        startedAt_ = Clock::now();
    }
    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return fd_ >= 0; }
    Clock::time_point startedAt() const { return startedAt_; }

    // The next complete line of the log, waiting at most until `deadline` (none: until the
    // output ends). Empty at the deadline or once the output has ended; ended() tells which.
    std::optional<std::string> nextLine(std::optional<Clock::time_point> deadline = std::nullopt) {
        for (;;) {
            const size_t eol = pending_.find('\n', scanned_);
            if (eol != std::string::npos) {
                std::string line = pending_.substr(scanned_, eol - scanned_);
                scanned_ = eol + 1;
                return line;
            }
            if (ended_) return std::nullopt;
            int timeoutMs = -1;
            if (deadline) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
                if (left.count() <= 0) return std::nullopt;
                timeoutMs = static_cast<int>(left.count()) + 1;
            }
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) return std::nullopt;
            readSome();
        }
    }
    bool ended() const { return ended_ && pending_.find('\n', scanned_) == std::string::npos; }

    void killNow() {
        if (pid_ > 0 && !status_) ::kill(pid_, SIGKILL);
    }

    // Reads the rest of the log and waits for the process; returns its wait status.
    int wait() {
        while (!ended_) readSome();
        if (!status_) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            status_ = status;
        }
        return *status_;
    }
    // Everything the process wrote (complete after wait()).
    const std::string& output() const { return pending_; }

private:
    void readSome() {
        char buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0)
            pending_.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            ended_ = true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    Clock::time_point startedAt_;
    std::string pending_;
    size_t scanned_ = 0;
    bool ended_ = false;
    std::optional<int> status_;
};

}  // namespace testsupport
