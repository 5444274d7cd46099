/*
 * Scans C++ text for progress keys written as string literals, without a real parser. `scanTree`
 * reads each source file and hands it to two scans, one for store calls and one for the literals
 * themselves. Both first blank the comments without changing the length, so a position still gives
 * the right line. The quote helpers let each loop jump over whole literals, so that comment marks,
 * commas and brackets inside them are not taken for code.
 */
#include "progress/key_literal_scan.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "progress/progress_keys.h"

namespace keyscan {

namespace {

// The cast matters because `std::isalnum` is undefined for negative values, which a plain `char`
// can hold for non-ASCII bytes.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Lines count from 1: for "a\nb", position 2 has one break before it and gives 2.
int lineAt(std::string_view text, size_t pos) {
    int line = 1;
    for (size_t i = 0; i < pos && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

// Index just past the quoted literal (string or character) that starts at `open`.
size_t skipQuoted(std::string_view s, size_t open) {
    const char quote = s[open];
    // A backslash moves two characters on, so an escaped quote does not end the literal.
    size_t i = open + 1;
    while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
    // An unclosed literal, or a backslash as the last character, can leave `i` at or past the end;
    // the result is then the size, so callers' loops stop.
    return i < s.size() ? i + 1 : s.size();
}

// A raw string R"delim( ... )delim" starting at the quote; returns the index past it.
size_t skipRaw(std::string_view s, size_t quote) {
    const size_t paren = s.find('(', quote);
    if (paren == std::string_view::npos) return s.size();
    // The closing mark includes the delimiter: for R"x(a)b)x" it is )x", so the first parenthesis
    // inside the text does not end the string.
    const std::string close = ")" + std::string(s.substr(quote + 1, paren - quote - 1)) + "\"";
    const size_t end = s.find(close, paren);
    return end == std::string_view::npos ? s.size() : end + close.size();
}

bool startsRaw(std::string_view s, size_t quote) { return quote > 0 && s[quote - 1] == 'R'; }

// A ' between digits separates them (1'000); anywhere else it opens a character literal.
bool isDigitSeparator(std::string_view s, size_t i) {
    return i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])) && i + 1 < s.size() &&
           std::isalnum(static_cast<unsigned char>(s[i + 1]));
}

// Each string literal of comment-free code, with where it starts.
struct Literal {
    // Index of the opening quote; `text` holds what lies between the quotes, with escapes left as
    // spelt.
    size_t pos;
    std::string text;
};

std::vector<Literal> stringLiterals(std::string_view code) {
    std::vector<Literal> out;
    for (size_t i = 0; i < code.size();) {
        if (code[i] == '"') {
            const size_t end = startsRaw(code, i) ? skipRaw(code, i) : skipQuoted(code, i);
            // Raw strings are stepped over but not collected. For "ab" at index 0, `end` is 4 and
            // the length 4 - 0 - 2 = 2 drops both quotes.
            if (!startsRaw(code, i)) out.push_back({i, std::string(code.substr(i + 1, end - i - 2))});
            i = end;
        } else if (code[i] == '\'' && !isDigitSeparator(code, i)) {
            i = skipQuoted(code, i);
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string withoutComments(std::string_view source) {
    std::string out(source);
    for (size_t i = 0; i < out.size();) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (out[i] == '"') {
            i = startsRaw(out, i) ? skipRaw(out, i) : skipQuoted(out, i);
        } else if (out[i] == '\'' && !isDigitSeparator(out, i)) {
            i = skipQuoted(out, i);
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<Finding> literalStoreKeys(std::string_view source) {
    static const char* const kStoreCalls[] = {"getInt", "setInt", "getString", "setString", "hasKey", "holdsString"};
    const std::string code = withoutComments(source);
    std::vector<Finding> out;
    for (const char* call : kStoreCalls) {
        const std::string_view name = call;
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            // Together with the test after the name, this accepts whole identifiers only: neither
            // `mygetInt` nor `getIntOr` counts as `getInt`.
            if (at > 0 && isIdentChar(code[at - 1])) continue;
            size_t i = at + name.size();
            if (i < code.size() && isIdentChar(code[i])) continue;
            while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
            if (i >= code.size() || code[i] != '(') continue;
            // The first argument runs to the first comma or closing parenthesis at its own depth.
            int depth = 0;
            // Set by a literal at any depth of the first argument, so getInt(name("x")) is
            // reported as well.
            bool literal = false;
            for (++i; i < code.size(); ++i) {
                const char c = code[i];
                if (c == '"') {
                    literal = true;
                    // The loop's own `++i` follows, so stepping back by one lands exactly on the
                    // character after the literal.
                    i = (startsRaw(code, i) ? skipRaw(code, i) : skipQuoted(code, i)) - 1;
                } else if (c == '\'' && !isDigitSeparator(code, i)) {
                    i = skipQuoted(code, i) - 1;
                } else if (c == '(' || c == '[' || c == '{') {
                    ++depth;
                } else if (c == ')' || c == ']' || c == '}') {
                    // At depth 0 this bracket closes the call; otherwise it closes an inner one.
                    // In getInt(f(1, 2) + "x", 0) the comma inside `f` is seen at depth 1 and does
                    // not end the argument.
                    if (depth-- == 0) break;
                } else if (c == ',' && depth == 0) {
                    break;
                }
            }
            if (literal) {
                const size_t lineEnd = code.find('\n', at);
                // Without a following line break `lineEnd` is `npos`, and `substr` cuts the excess
                // length to the rest of the text. Findings come grouped by call name, not by line.
                out.push_back({lineAt(code, at), "a literal key passed to " + std::string(name) + ": " +
                                                     std::string(code.substr(at, lineEnd - at))});
            }
        }
    }
    return out;
}

std::vector<Finding> literalKeyNames(std::string_view source) {
    const std::string code = withoutComments(source);
    std::vector<Finding> out;
    for (const Literal& lit : stringLiterals(code)) {
        // A key has to match in full, while a family matches by its prefix, so any literal that
        // begins with one is reported.
        bool isKey = progress::findKey(lit.text) != nullptr;
        for (const progress::KeyFamily* family : progress::keyFamilies())
            isKey = isKey || (lit.text.size() >= std::string_view(family->prefix).size() &&
                              lit.text.compare(0, std::string_view(family->prefix).size(), family->prefix) == 0);
        if (isKey) out.push_back({lineAt(code, lit.pos), "the key \"" + lit.text + "\" spelt outside the key table"});
    }
    return out;
}

std::vector<std::string> scanTree(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        // The key table has to spell its keys, so both its header and its source are left out. A
        // file of that name in another directory is still scanned.
        if (path.stem() == "progress_keys" && path.parent_path().filename() == "progress") continue;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::string where = std::filesystem::relative(path, root).generic_string();
        // A table key passed straight to a store call is reported twice, once by each scan.
        for (const auto& findings : {literalStoreKeys(source), literalKeyNames(source)})
            for (const Finding& f : findings) out.push_back(where + ":" + std::to_string(f.line) + ": " + f.what);
    }
    return out;
}

}  // namespace keyscan
