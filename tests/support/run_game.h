// The real binary run to its end as a child process, for tests of the program as a whole: its
// exit status and everything it wrote (stdout and stderr together). GameProcess is the one to use
// when a test must act while the run is still going.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace testsupport {

struct GameResult {
    int exitCode = -1;   // -1 when the program could not be started or did not exit normally
    std::string output;  // stdout and stderr together
};

// `args` go through the shell, as a bug report's command line would.
inline GameResult runGame(const std::string& args) {
    const std::string cmd = std::string(SKYGUARD_BINARY) + " " + args + " 2>&1";
    GameResult r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) r.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A whole file as bytes; empty when it cannot be read.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
