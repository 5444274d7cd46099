/*
 * Appends each line to a list, printing it first when echo is on, and searches that list for exact
 * matches.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(std::string line) {
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.push_back(std::move(line));
}

bool Log::contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
