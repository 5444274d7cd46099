// Reads saved JSON that may be damaged: a file cut short by a crash, a stray edit, bytes that
// are not JSON at all. Whatever stood complete before the first fault is kept, so a pet
// collection cut in the middle of its tenth pet still yields the first nine.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace progress {

struct SalvagedJson {
    // What could be read: the whole value when `complete`, otherwise the containers that were
    // open at the fault with every member that stood complete before it. An object that was
    // still open inside a list (a record cut short) is left out, and so is a number read just
    // before the fault (its last digits may be missing). Null when nothing could be read.
    nlohmann::ordered_json value;
    bool complete = false;  // the text was exactly one valid JSON value
    std::string fault;      // where and why reading stopped, when not complete
};

SalvagedJson salvageJson(std::string_view text);

}  // namespace progress
