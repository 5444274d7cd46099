#include "platform/json_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/content_root.h"

namespace engine {

namespace {

std::string plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

void JsonProblems::add(const std::string& path, const std::string& what) {
    std::string line = file_;
    if (!path.empty()) line += (line.empty() ? "" : ": ") + path;
    line += (line.empty() ? "" : ": ") + what;
    out_->push_back(std::move(line));
    ++added_;
}

JsonNode JsonNode::child(const std::string& key) const {
    return JsonNode(value_->at(key), childPath(key), *problems_);
}

JsonNode JsonNode::child(size_t index) const {
    return JsonNode(value_->at(index), path_ + "[" + std::to_string(index) + "]", *problems_);
}

void JsonNode::forEach(const std::function<void(const JsonNode&)>& visit) const {
    if (!value_->is_array()) return;
    for (size_t i = 0; i < value_->size(); ++i) visit(child(i));
}

std::string JsonNode::shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLongest = 60;
    if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
    return text;
}

bool Range::holds(double v) const {
    if (!std::isfinite(v)) return false;
    if (min && (minExcluded ? v <= *min : v < *min)) return false;
    return !(max && v > *max);
}

std::string Range::describe(bool whole) const {
    std::string kind = whole ? "a whole number" : "a number";
    if (min && max) return kind + " from " + plain(*min) + " to " + plain(*max);
    if (min) return kind + (minExcluded ? " above " : " of at least ") + plain(*min);
    if (max) return kind + " of at most " + plain(*max);
    return kind;
}

JsonObjectReader::JsonObjectReader(const JsonNode& node)
    : node_(node), object_(node.value().is_object()), problemsAtStart_(node.problems().added()) {
    if (!object_) node_.problem("must be an object, got " + JsonNode::shown(node.value()));
}

std::optional<JsonNode> JsonObjectReader::member(const std::string& key, Need need) {
    asked_.insert(key);
    if (!object_) return std::nullopt;
    if (!node_.value().contains(key)) {
        if (need == Need::Required) node_.problem("missing " + quoted(key));
        return std::nullopt;
    }
    return node_.child(key);
}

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
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    if (!v.is_number() || !range.holds(v.get<double>())) {
        m->problem("must be " + range.describe(false) + ", got " + JsonNode::shown(v));
        return false;
    }
    out = v.get<double>();
    return true;
}

bool JsonObjectReader::number(const std::string& key, float& out, Range range, Need need) {
    double read = out;
    if (!number(key, read, range, need)) return false;
    out = static_cast<float>(read);
    return true;
}

bool JsonObjectReader::integer(const std::string& key, int& out, Range range, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
    const bool whole = v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    if (!whole || !range.holds(static_cast<double>(v.get<int64_t>()))) {
        m->problem("must be " + range.describe(true) + ", got " + JsonNode::shown(v));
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
    std::vector<float> read;
    for (size_t i = 0; fine && i < v.size(); ++i) {
        fine = v[i].is_number() && range.holds(v[i].get<double>());
        if (fine) read.push_back(v[i].get<float>());
    }
    if (!fine) {
        const std::string count = size ? std::to_string(*size) + " " : "";
        m->problem("must be a list of " + count + "numbers, each " + range.describe(false) + ", got " + JsonNode::shown(v));
        return false;
    }
    out = std::move(read);
    return true;
}

bool JsonObjectReader::texts(const std::string& key, std::vector<std::string>& out, Need need) {
    auto m = member(key, need);
    if (!m) return object_ && need == Need::Optional;
    const nlohmann::json& v = m->value();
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

bool JsonObjectReader::finish() {
    if (object_)
        for (auto it = node_.value().begin(); it != node_.value().end(); ++it)
            if (it.key().rfind('_', 0) != 0 && !asked_.count(it.key())) node_.child(it.key()).problem("unknown member");
    return fine();
}

JsonFile JsonFile::fromText(const std::string& text, const std::string& name, std::vector<std::string>& problems) {
    JsonFile file(name, problems);
    try {
        file.document_ = nlohmann::json::parse(text);
        file.ok_ = true;
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() carries nlohmann's own prefix; the byte is what a designer needs.
        file.problems_.add("", "not valid JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        // A number past what a double holds ("1e400") is thrown as out of range, not as a
        // parse error; a data file must never take the game down with it.
        file.problems_.add("", "not valid JSON (a number too large to hold)");
    }
    return file;
}

JsonFile JsonFile::fromPath(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path);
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
