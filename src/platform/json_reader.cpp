/*
 * Reads JSON content and gathers its faults as lines of text, so that one pass over a file can
 * name several. JsonFile parses the text with a reader that tracks path and depth, and turns a
 * failed parse into one line with its place. A JsonNode pairs a value with its path, and
 * JsonObjectReader checks members one by one, writing to the caller's variable only when the value
 * passes. It remembers which members were asked for, so finish must come after all the other
 * calls. Nodes point into the parsed document and must not outlive it.
 */
#include "platform/json_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>

#include "platform/content_root.h"

namespace engine {

namespace {

// Ten significant digits are enough to print 2147483647 in full, where the stream's default of six
// would give 2.14748e+09. Trailing zeros are left off.
std::string plain(double v) {
    std::ostringstream out;
    out << std::setprecision(10) << v;
    return out.str();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The ordinary span is named only when a number broke it: for a string or a null, "a number"
// says enough.
std::string wanted(const Range& range, bool whole, bool aNumberBrokeIt) {
    // A default-made Range is the ordinary span, so its limits are compared here instead of being
    // written out again.
    const Range ordinary;
    const bool isOrdinary = range.min == ordinary.min && range.max == ordinary.max && !range.minExcluded;
    if (isOrdinary && !aNumberBrokeIt) return whole ? "a whole number" : "a number";
    return range.describe(whole);
}

}  // namespace

// Joins the parts that are there with ": ", as in "a.json: waves[3]: must be an object"; an empty
// file name or path leaves no stray colon. added_ counts what came through this object, while the
// list may already hold lines from elsewhere.
void JsonProblems::add(const std::string& path, const std::string& what) {
    std::string line = file_;
    if (!path.empty()) line += (line.empty() ? "" : ": ") + path;
    line += (line.empty() ? "" : ": ") + what;
    out_->push_back(std::move(line));
    ++added_;
}

// at() throws for a key that is missing, so check first, as member() does.
JsonNode JsonNode::child(const std::string& key) const {
    return JsonNode(value_->at(key), childPath(key), *problems_);
}

JsonNode JsonNode::child(size_t index) const {
    return JsonNode(value_->at(index), path_ + "[" + std::to_string(index) + "]", *problems_);
}

// A value that is not a list is passed over in silence; array() is the call that reports it.
void JsonNode::forEach(const std::function<void(const JsonNode&)>& visit) const {
    if (!value_->is_array()) return;
    for (size_t i = 0; i < value_->size(); ++i) visit(child(i));
}

// Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw while a problem is
// being reported. Text over 60 bytes is cut to 57 plus the three dots.
std::string JsonNode::shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLongest = 60;
    if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
    return text;
}

// Infinity is refused whatever the limits are. With minExcluded and a min of 0, 0 itself fails;
// max is included in both cases.
bool Range::holds(double v) const {
    if (!std::isfinite(v)) return false;
    if (minExcluded ? v <= min : v < min) return false;
    return v <= max;
}

std::string Range::describe(bool whole) const {
    const std::string kind = whole ? "a whole number" : "a number";
    if (minExcluded) return kind + " above " + plain(min) + " and at most " + plain(max);
    return kind + " from " + plain(min) + " to " + plain(max);
}

// The count is taken before the check below can add a problem, so a value that is not an object
// falls after the starting mark.
JsonObjectReader::JsonObjectReader(const JsonNode& node)
    : node_(node), object_(node.value().is_object()), problemsAtStart_(node.problems().added()) {
    if (!object_) node_.problem("must be an object, got " + JsonNode::shown(node.value()));
}

// The key is noted before any check, so that finish does not call a missing or faulty member
// unknown. When the value is no object nothing more is reported, as the constructor has already
// done so. A member set to null counts as present and goes on to fail the caller's type check.
std::optional<JsonNode> JsonObjectReader::member(const std::string& key, Need need) {
    asked_.insert(key);
    if (!object_) return std::nullopt;
    if (!node_.value().contains(key)) {
        if (need == Need::Required) node_.problem("missing " + quoted(key));
        return std::nullopt;
    }
    return node_.child(key);
}

// With a minSize of 0 an empty list passes. With 2, the list [1] gives "must be a list of at least
// 2, got [1]".
std::optional<JsonNode> JsonObjectReader::array(const std::string& key, Need need, size_t minSize) {
    auto m = member(key, need);
    if (!m) return std::nullopt;
    if (!m->value().is_array() || m->value().size() < minSize) {
        m->problem(minSize == 0 ? "must be a list, got " + JsonNode::shown(m->value())
                                : "must be a list of at least " + std::to_string(minSize) + ", got " + JsonNode::shown(m->value()));
        return std::nullopt;
    }
    return m;
}

std::optional<JsonNode> JsonObjectReader::object(const std::string& key, Need need) {
    auto m = member(key, need);
    if (!m) return std::nullopt;
    if (!m->value().is_object()) {
        m->problem("must be an object, got " + JsonNode::shown(m->value()));
        return std::nullopt;
    }
    return m;
}

bool JsonObjectReader::number(const std::string& key, double& out, Range range, Need need) {
    auto m = member(key, need);
    // The readers below share this rule: an absent optional member is a success that leaves out at
    // the caller's default, while an absent required one, or a value that is no object, returns
    // false.
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    if (!v.is_number() || !range.holds(v.get<double>())) {
        m->problem("must be " + wanted(range, false, v.is_number()) + ", got " + JsonNode::shown(v));
        return false;
    }
    out = v.get<double>();
    return true;
}

bool JsonObjectReader::number(const std::string& key, float& out, Range range, Need need) {
    // Starts from the caller's value, so that an absent optional member writes the same float
    // back. The range is checked on the double, before narrowing.
    double read = out;
    if (!number(key, read, range, need)) return false;
    out = static_cast<float>(read);
    return true;
}

// The value must be written as a whole number and fit 32 bits: 2.0 is refused because the library
// holds it as a float, and 3000000000 because it is above 2147483647. Both are checked before the
// range, which may be narrower still.
bool JsonObjectReader::integer(const std::string& key, int& out, Range range, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    // An unsigned value above INT64_MAX would read as a negative one.
    const bool whole = v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                                                         : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
    if (!whole || !range.holds(static_cast<double>(v.get<int64_t>()))) {
        m->problem("must be " + wanted(range, true, v.is_number()) + ", got " + JsonNode::shown(v));
        return false;
    }
    out = static_cast<int>(v.get<int64_t>());
    return true;
}

bool JsonObjectReader::flag(const std::string& key, bool& out, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    if (!m->value().is_boolean()) {
        m->problem("must be true or false, got " + JsonNode::shown(m->value()));
        return false;
    }
    out = m->value().get<bool>();
    return true;
}

bool JsonObjectReader::text(const std::string& key, std::string& out, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    if (!m->value().is_string()) {
        m->problem("must be a string, got " + JsonNode::shown(m->value()));
        return false;
    }
    out = m->value().get<std::string>();
    return true;
}

// Only the empty string is refused; a string of spaces passes.
bool JsonObjectReader::nonEmptyText(const std::string& key, std::string& out, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    if (!m->value().is_string() || m->value().get<std::string>().empty()) {
        m->problem("must be a non-empty string, got " + JsonNode::shown(m->value()));
        return false;
    }
    out = m->value().get<std::string>();
    return true;
}

bool JsonObjectReader::oneOf(const std::string& key, std::string& out, const std::vector<std::string>& allowed, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    bool known = false;
    // The type is checked first because get would throw on anything but a string. The match is
    // exact, letter case included.
    if (v.is_string())
        for (const std::string& a : allowed) known = known || a == v.get<std::string>();
    if (!known) {
        std::string list;
        for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
        m->problem("must be one of " + list + ", got " + JsonNode::shown(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool JsonObjectReader::numbers(const std::string& key, std::vector<float>& out, Range range, std::optional<size_t> size, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    bool fine = v.is_array() && (!size || v.size() == *size);
    // Decides how the fault is worded: a number outside the range gets the limits named, while a
    // string among the numbers gets a plain "a number" if the range is the ordinary one.
    bool aNumberBrokeIt = false;
    // Filled aside and moved into out at the end, so a bad third element leaves the caller's list
    // as it was.
    std::vector<float> read;
    for (size_t i = 0; fine && i < v.size(); ++i) {
        fine = v[i].is_number() && range.holds(v[i].get<double>());
        aNumberBrokeIt = !fine && v[i].is_number();
        if (fine) read.push_back(v[i].get<float>());
    }
    if (!fine) {
        const std::string count = size ? std::to_string(*size) + " " : "";
        m->problem("must be a list of " + count + "numbers, each " + wanted(range, false, aNumberBrokeIt) + ", got " + JsonNode::shown(v));
        return false;
    }
    out = std::move(read);
    return true;
}

bool JsonObjectReader::texts(const std::string& key, std::vector<std::string>& out, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    // An empty list passes, since there is no element to fail.
    bool fine = v.is_array();
    std::vector<std::string> read;
    for (size_t i = 0; fine && i < v.size(); ++i) {
        fine = v[i].is_string();
        if (fine) read.push_back(v[i].get<std::string>());
    }
    if (!fine) {
        m->problem("must be a list of strings, got " + JsonNode::shown(v));
        return false;
    }
    out = std::move(read);
    return true;
}

// Reports members that were never asked for, which catches misspelt names. Names starting with an
// underscore, such as "_note", are let through; rfind with position 0 tests just the start. It
// looks at this object alone, so a nested object needs a reader of its own.
bool JsonObjectReader::finish() {
    if (object_)
        for (auto it = node_.value().begin(); it != node_.value().end(); ++it)
            if (it.key().rfind('_', 0) != 0 && !asked_.count(it.key())) node_.child(it.key()).problem("unknown member");
    return fine();
}

namespace {

// The document reader of the JSON library, remembering where and why a reading stopped, and
// stopping at kDeepestNesting: the library copies and prints values recursively, so a file
// nested many thousands deep would overflow the stack long after it was read.
class PlacedDomReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    using json = nlohmann::json;
    // The false turns exceptions off in the base class: an error makes the parse return false, and
    // parse_error below keeps the details.
    explicit PlacedDomReader(json& out) : Base(out, false) {}

    bool null() { return counted() && Base::null(); }
    bool boolean(bool v) { return counted() && Base::boolean(v); }
    bool number_integer(json::number_integer_t v) { return counted() && Base::number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return counted() && Base::number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return counted() && Base::number_float(v, s); }
    bool string(json::string_t& v) { return counted() && Base::string(v); }
    bool binary(json::binary_t& v) { return counted() && Base::binary(v); }
    bool start_object(std::size_t n) { return enter(false) && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter(true) && Base::start_array(n); }
    bool key(json::string_t& k) {
        // A key arrives only inside an open object, so open_ is not empty here. The name is kept
        // as the label of the value that follows.
        open_.back().key = k;
        return Base::key(k);
    }
    bool end_object() {
        open_.pop_back();
        return Base::end_object();
    }
    bool end_array() {
        open_.pop_back();
        return Base::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        stoppedAt = position;
        lastToken = token;
        what = error.what();
        // Id 406 is the library's number overflow: 1e999 is well-formed JSON, but no double can
        // hold it, so it gets its own message.
        overflow = error.id == 406;
        return Base::parse_error(position, token, error);
    }

    std::size_t stoppedAt = 0;
    std::string lastToken, what;
    bool overflow = false;
    std::optional<std::string> tooDeepAt;  // the path of the container that went too deep

private:
    struct Open {
        bool array;
        std::string label;  // its place in its parent: "waves" or "[3]"
        std::string key;    // objects: the member being read
        size_t count = 0;   // arrays: elements so far
    };
    // Where a new value goes in the container around it.
    std::string nextLabel() {
        // Has a side effect: in a list it also counts the element, so it must run exactly once for
        // each value. The third element gets "[2]". The outermost value has no label.
        if (open_.empty()) return "";
        Open& parent = open_.back();
        return parent.array ? "[" + std::to_string(parent.count++) + "]" : parent.key;
    }
    // Keeps list indexes right for values that open no container. The constant true lets it stand
    // in front of the base call.
    bool counted() {
        nextLabel();
        return true;
    }
    bool enter(bool array) {
        std::string label = nextLabel();
        // The label is taken before this test because the reported path ends with it. Up to
        // kDeepestNesting containers may be open at once; the next one is refused.
        if (open_.size() >= kDeepestNesting) {
            auto append = [](std::string& path, const std::string& part) {
                // An index joins without a dot: "waves", "[3]" and "enemies" give
                // waves[3].enemies.
                const bool index = !part.empty() && part[0] == '[';
                path += (index || path.empty() ? "" : ".") + part;
            };
            std::string path;
            // Starts at 1 because the outermost container has an empty label.
            for (size_t i = 1; i < open_.size(); ++i) append(path, open_[i].label);
            append(path, label);
            constexpr size_t kLongest = 80;
            if (path.size() > kLongest) path = path.substr(0, kLongest) + "...";
            tooDeepAt = path;
            // Stops the parse without a call to parse_error, so tooDeepAt is the one trace of the
            // reason.
            return false;
        }
        open_.push_back({array, std::move(label), "", 0});
        return true;
    }
    std::vector<Open> open_;
};

// "line L, column C" of the byte `offset` (counted from 1) of `text`.
std::string lineAndColumn(const std::string& text, size_t offset) {
    // A parse that fails at the end of the text may stop past its last byte, so one place beyond
    // it is allowed.
    offset = std::min(std::max<size_t>(offset, 1), text.size() + 1);
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i + 1 < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

// The library's reason without its own prefix and place ("[json.exception...] parse error at
// line 2, column 5: syntax error ..." gives "syntax error ...").
std::string reason(const std::string& what) {
    size_t from = what.find("] ");
    from = from == std::string::npos ? 0 : from + 2;
    // The colon is looked for after "column ", past the place. A message without a place loses
    // just its prefix.
    if (size_t column = what.find("column ", from); column != std::string::npos)
        if (size_t colon = what.find(": ", column); colon != std::string::npos) from = colon + 2;
    return what.substr(from);
}

}  // namespace

JsonFile JsonFile::fromText(const std::string& text, const std::string& name, std::vector<std::string>& problems) {
    JsonFile file(name, problems);
    PlacedDomReader reader(file.document_);
    if (nlohmann::json::sax_parse(text, &reader)) {
        file.ok_ = true;
        return file;
    }
    // The reader fills document_ as it goes, so a failed parse leaves half a document there; null
    // drops it.
    file.document_ = nullptr;
    // Tested first: after a stop for depth the reader holds no position or message for the other
    // branches to use.
    if (reader.tooDeepAt) {
        file.problems_.add(*reader.tooDeepAt, "nested more than " + std::to_string(kDeepestNesting) +
                                                  " lists and objects deep; the game reads no file nested that deep");
    } else if (reader.overflow) {
        // Placed at the number itself: the reading stops just after it.
        const size_t start = reader.stoppedAt >= reader.lastToken.size() ? reader.stoppedAt - reader.lastToken.size() + 1 : 1;
        // A number of 5 bytes with the reading stopped at 12 starts at 12 - 5 + 1 = 8. A very long
        // number is shown by its first 60 characters.
        file.problems_.add("", lineAndColumn(text, start) + ": the number " + reader.lastToken.substr(0, 60) +
                                   " is beyond the range of numbers (about 1.8e308 either side of 0)");
    } else {
        file.problems_.add("", lineAndColumn(text, reader.stoppedAt) + ": not valid JSON (" + reason(reader.what) + ")");
    }
    return file;
}

JsonFile JsonFile::fromPath(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path);
    // An unreadable file still gives a JsonFile, with one problem added and nothing parsed. An
    // empty file does open, and is reported by fromText as invalid JSON.
    if (!in) {
        JsonFile file(contentRelative(path), problems);
        file.problems_.add("", "cannot be read");
        return file;
    }
    std::stringstream text;
    text << in.rdbuf();
    return fromText(text.str(), contentRelative(path), problems);
}

}  // namespace engine
