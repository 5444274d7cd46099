// Finds progress keys spelt as string literals in C++ source: store calls whose key argument
// holds a literal, and literals that equal a key of the table. Comments do not count.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keyscan {

struct Finding {
    int line = 0;
    std::string what;
};

// The source with every comment blanked to spaces; line breaks, strings and characters stay.
std::string withoutComments(std::string_view source);

// Calls of the store (getInt, setInt, getString, setString, hasKey, holdsString) whose first
// argument contains a string literal, such as setInt("MyMoney", 1) or getInt(name + "Skill").
std::vector<Finding> literalStoreKeys(std::string_view source);

// String literals that are a key of the table, or that start a key family ("Leaderboard.").
std::vector<Finding> literalKeyNames(std::string_view source);

// Both scans over every .h and .cpp under `root`, but the key table's own files; each finding
// is prefixed with the file's path relative to `root`.
std::vector<std::string> scanTree(const std::filesystem::path& root);

}  // namespace keyscan
