#include "progress/salvaged_json.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace progress {

namespace {

using json = nlohmann::ordered_json;

// A SAX consumer that builds the value as it goes and, at a fault, folds the containers that
// are still open into what it has.
class SalvagingBuilder {
public:
    explicit SalvagingBuilder(std::string_view text) : text_(text) {}

    bool null() { return put(nullptr, false); }
    bool boolean(bool value) { return put(value, false); }
    bool number_integer(json::number_integer_t value) {
        // For integers the decimal form matches the end of the source token, which is what
        // numberRunsToTheEnd compares.
        lastNumber_ = std::to_string(value);
        return put(value, true);
    }
    bool number_unsigned(json::number_unsigned_t value) {
        lastNumber_ = std::to_string(value);
        return put(value, true);
    }
    bool number_float(json::number_float_t value, const json::string_t& lexeme) {
        // The source spelling is kept because a float such as 1.50 or 1e3 need not print back as
        // the same characters.
        lastNumber_ = lexeme;
        return put(value, true);
    }
    bool string(json::string_t& value) { return put(std::move(value), false); }
    bool binary(json::binary_t&) { return put(nullptr, false); }  // text JSON has none
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool key(json::string_t& name) {
        key_ = std::move(name);
        // A number before this key was followed by a comma, so it is whole and must no longer be a
        // candidate for dropping.
        lastWasNumber_ = false;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // Takes `{"listPets":[{"id":1},{"id":2` to `{"listPets":[{"id":1}]}`: the 2 is dropped, the
    // open record inside the list is discarded, then the list and the outer object are attached.
    bool parse_error(std::size_t position, const std::string&, const json::exception&) {
        faultAt_ = position;
        if (lastWasNumber_ && numberRunsToTheEnd()) dropLastValue();
        while (!open_.empty()) {
            Frame frame = std::move(open_.back());
            open_.pop_back();
            const bool recordInList = frame.value.is_object() && !open_.empty() && open_.back().value.is_array();
            if (!recordInList) attach(std::move(frame));
        }
        // False tells the parser to stop, so the folded result is final.
        return false;
    }

    json take() { return std::move(root_); }
    std::size_t faultAt() const { return faultAt_; }

private:
    struct Frame {
        json value;
        std::string keyInParent;
    };

    bool put(json value, bool isNumber) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (json& top = open_.back().value; top.is_object()) {
            // A repeated key overwrites the earlier value.
            top[key_] = std::move(value);
            lastKey_ = key_;
        } else {
            top.push_back(std::move(value));
        }
        lastWasNumber_ = isNumber;
        return true;
    }
    bool open(json container) {
        // The key is saved with the frame because keys inside the container will overwrite key_
        // before it closes. In a list parent the saved key is ignored.
        open_.push_back({std::move(container), key_});
        lastWasNumber_ = false;
        return true;
    }
    bool close() {
        Frame frame = std::move(open_.back());
        open_.pop_back();
        attach(std::move(frame));
        // The newest value is now the container, so a flag left set by a number inside it could
        // make dropLastValue erase the whole container from a list.
        lastWasNumber_ = false;
        return true;
    }
    void attach(Frame frame) {
        if (open_.empty()) {
            root_ = std::move(frame.value);
        } else if (json& parent = open_.back().value; parent.is_object()) {
            parent[frame.keyInParent] = std::move(frame.value);
        } else {
            parent.push_back(std::move(frame.value));
        }
    }
    // A number that the text ends on may have lost digits; one followed by anything is whole.
    bool numberRunsToTheEnd() const {
        // Without this test the subtraction below would wrap and substr would throw. For `[1, 12`
        // the text ends on the last number and 12 is dropped; with a space after it, 12 stays.
        if (text_.size() < lastNumber_.size()) return false;
        return text_.substr(text_.size() - lastNumber_.size()) == lastNumber_;
    }
    void dropLastValue() {
        if (open_.empty()) {
            root_ = nullptr;
        } else if (json& top = open_.back().value; top.is_object()) {
            top.erase(lastKey_);
        } else if (!top.empty()) {
            top.erase(top.size() - 1);
        }
    }

    std::string_view text_;
    std::string lastNumber_;
    json root_;
    std::vector<Frame> open_;
    std::string key_, lastKey_;
    bool lastWasNumber_ = false;
    std::size_t faultAt_ = 0;
};

// The game's documents nest three deep. Far deeper text is not ours, and the JSON library
// walks values recursively when it copies or prints them: it would overflow the stack.
constexpr size_t kDeepestNesting = 100;

// Where the text opens its list or object number kDeepestNesting + 1 around one place; npos
// when it never does. Brackets inside strings do not count.
size_t tooDeepAt(std::string_view text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestNesting) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

SalvagedJson salvageFrom(std::string_view text) {
    SalvagedJson out;
    SalvagingBuilder builder(text);
    json::sax_parse(text, &builder);
    out.value = builder.take();
    if (builder.faultAt() >= text.size())
        out.fault = "it ends early, after " + std::to_string(text.size()) + " characters";
    else
        out.fault = "it is not valid JSON at character " + std::to_string(builder.faultAt());
    return out;
}

}  // namespace

SalvagedJson salvageJson(std::string_view text) {
    if (const size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
        // What stands complete before the deep part is read as a text cut there.
        SalvagedJson out = salvageFrom(text.substr(0, deep));
        out.fault = "it is nested more than " + std::to_string(kDeepestNesting) + " deep at character " + std::to_string(deep + 1);
        return out;
    }
    SalvagedJson out;
    // The sound case, which is every save this game wrote, takes the plain parser.
    out.value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.value.is_discarded()) {
        out.complete = true;
        return out;
    }
    return salvageFrom(text);
}

}  // namespace progress
