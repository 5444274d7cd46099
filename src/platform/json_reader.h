// Reading the game's data files (data/*.json) into records, checking them as they are read.
//
//   std::vector<std::string> problems;
//   JsonFile file = JsonFile::fromPath(contentPath("data/levels.json"), problems);
//   if (!file.ok()) return;
//   JsonObjectReader top(file.root());
//   if (auto levels = top.array("levels", Need::Required))
//       levels->forEach([&](const JsonNode& level) {
//           JsonObjectReader r(level);
//           r.number("timeToNextWave", out.timeToNextWave, Range::between(0, 600));
//           r.finish();  // names the members nobody asked for
//       });
//
// Every problem is one line: the file, the member's path, what is wrong, e.g.
//   data/levels.json: levels[3].groups[0].enemy: unknown enemy "Enemy12"
// Problems are collected, never thrown, so one reading names everything wrong in a file. A
// member whose name starts with "_" is a comment and never unknown. A read that finds a
// problem leaves its target as it was, so a caller can keep a default or leave an entry out.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Where the problems of one file go.
class JsonProblems {
public:
    JsonProblems(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(&out) {}
    // "file: path: what"; an empty path gives "file: what", an empty file "path: what".
    void add(const std::string& path, const std::string& what);
    const std::string& file() const { return file_; }
    size_t added() const { return added_; }

private:
    std::string file_;
    std::vector<std::string>* out_;
    size_t added_ = 0;
};

// One value of the file and its path ("levels[3].groups[0]"; "" for the whole file).
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path, JsonProblems& problems)
        : value_(&value), path_(std::move(path)), problems_(&problems) {}

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    JsonProblems& problems() const { return *problems_; }
    void problem(const std::string& what) const { problems_->add(path_, what); }

    JsonNode child(const std::string& key) const;  // the member must exist
    std::string childPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    JsonNode child(size_t index) const;            // the element must exist

    // Each element of an array, with its path.
    void forEach(const std::function<void(const JsonNode&)>& visit) const;

    // The value shown in a problem: compact JSON, long values cut short.
    static std::string shown(const nlohmann::json& value);

private:
    const nlohmann::json* value_;
    std::string path_;
    JsonProblems* problems_;
};

enum class Need { Optional, Required };

// Limits of a number, shown in the problem when broken. Every number has both ends: a range
// of its own where the loader reads it, else the ordinary span of Range{} (positions, colours
// and the like). An infinite or out-of-range number never reaches the game.
struct Range {
    static constexpr double kOrdinary = 1'000'000;
    double min = -kOrdinary, max = kOrdinary;
    bool minExcluded = false;
    static Range between(double lo, double hi) { return {lo, hi, false}; }
    // Above `lo` (not equal), at most `hi`.
    static Range above(double lo, double hi) { return {lo, hi, true}; }
    bool holds(double v) const;
    std::string describe(bool whole) const;  // "a number above 0 and at most 9", "a whole number from 1 to 9"
};

// Reads the members of one object. Each read marks its member as known; finish() names the
// rest as unknown members.
class JsonObjectReader {
public:
    // A value that is not an object is a problem ("must be an object"); every read then
    // finds nothing.
    explicit JsonObjectReader(const JsonNode& node);
    JsonObjectReader(const JsonObjectReader&) = delete;
    JsonObjectReader& operator=(const JsonObjectReader&) = delete;

    bool isObject() const { return object_; }
    const JsonNode& node() const { return node_; }
    // True while no read of this object (nor of anything under it) found a problem.
    bool fine() const { return node_.problems().added() == problemsAtStart_; }

    // A member as a node; nullopt when absent (a problem when required).
    std::optional<JsonNode> member(const std::string& key, Need need = Need::Optional);
    // A member that must be an array (of at least `minSize` elements) or an object.
    std::optional<JsonNode> array(const std::string& key, Need need = Need::Optional, size_t minSize = 0);
    std::optional<JsonNode> object(const std::string& key, Need need = Need::Optional);

    // Each is true when the member is fine or absent and optional; false after a problem.
    bool number(const std::string& key, float& out, Range range = {}, Need need = Need::Optional);
    bool number(const std::string& key, double& out, Range range = {}, Need need = Need::Optional);
    bool integer(const std::string& key, int& out, Range range = {}, Need need = Need::Optional);
    bool flag(const std::string& key, bool& out, Need need = Need::Optional);
    bool text(const std::string& key, std::string& out, Need need = Need::Optional);
    bool nonEmptyText(const std::string& key, std::string& out, Need need = Need::Optional);
    bool oneOf(const std::string& key, std::string& out, const std::vector<std::string>& allowed, Need need = Need::Optional);
    // A list of numbers, each within `range`, `size` long when given.
    bool numbers(const std::string& key, std::vector<float>& out, Range range = {}, std::optional<size_t> size = std::nullopt,
                 Need need = Need::Optional);
    bool texts(const std::string& key, std::vector<std::string>& out, Need need = Need::Optional);

    // Known without being read here.
    void allow(const std::string& key) { asked_.insert(key); }
    // A problem with member `key` that the reads above cannot see (a name that points
    // nowhere, a member that must come with another), at the member's path even when absent.
    void problem(const std::string& key, const std::string& what) const { node_.problems().add(node_.childPath(key), what); }
    // Names every member that was never read nor allowed. Returns fine().
    bool finish();

private:
    JsonNode node_;
    bool object_;
    size_t problemsAtStart_;
    std::set<std::string> asked_;
};

// Lists and objects nested deeper than this are refused as the file is read. The game's files
// need under 20; the limit keeps every recursive walk of a value far from the stack's end.
constexpr size_t kDeepestNesting = 100;

// A data file read and parsed. The problems of reading it go to the given list, under the
// file's name relative to the content root ("data/levels.json").
class JsonFile {
public:
    static JsonFile fromPath(const std::string& path, std::vector<std::string>& problems);
    // `name` names the text in problems.
    static JsonFile fromText(const std::string& text, const std::string& name, std::vector<std::string>& problems);

    bool ok() const { return ok_; }
    JsonNode root() { return JsonNode(document_, "", problems_); }
    JsonProblems& problems() { return problems_; }

private:
    JsonFile(std::string name, std::vector<std::string>& problems) : problems_(std::move(name), problems) {}
    nlohmann::json document_;
    JsonProblems problems_;
    bool ok_ = false;
};

}  // namespace engine
