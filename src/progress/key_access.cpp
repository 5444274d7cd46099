/*
 * Puts typed access to the store behind the key table's entries. Integer reads check the stored
 * type first and then the range, while text is handed on unchecked. addInt is such a checked read
 * followed by a clamped write, so adding to a damaged value starts from the key's initial value
 * and replaces the damage.
 */
#include "progress/key_access.h"

#include <cassert>

#include "platform/key_value_store.h"
#include "progress/saturating.h"

namespace progress {

namespace {

// Stored text as the log shows it: a damaged value may be long.
std::string shortened(const std::string& text) {
    constexpr size_t kLongest = 40;
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

}  // namespace

int32_t readInt(const engine::KeyValueStore& store, const ProgressKey& key) {
    assert(key.type == KeyType::Integer);
    if (store.holdsString(key.name)) {
        store.reportOnce(key.name, std::string("The saved value ") + key.name + " holds text, \"" +
                                       shortened(store.getString(key.name)) + "\", where a whole number belongs; the game goes on with " +
                                       std::to_string(key.initial));
        return key.initial;
    }
    const int32_t value = store.getInt(key.name, key.initial);
    if (!key.range || key.range->holds(value)) return value;
    store.reportOnce(key.name, std::string("The saved value ") + key.name + " = " + std::to_string(value) + " is outside " +
                                   std::to_string(key.range->min) + " to " + std::to_string(key.range->max) +
                                   "; the game goes on with " + std::to_string(key.initial));
    return key.initial;
}

// Stores the value as given, without a range check: one outside the range would come back from
// readInt as the initial value.
void writeInt(engine::KeyValueStore& store, const ProgressKey& key, int32_t value) {
    assert(key.type == KeyType::Integer);
    store.setInt(key.name, value);
}

void addInt(engine::KeyValueStore& store, const ProgressKey& key, int64_t delta) {
    // A key without a range gets the full int32 range. The sum is made in 64 bits, so 2147483600 +
    // 100 arrives at the clamp as 2147483700 and stops at 2147483647 instead of wrapping to a
    // negative number.
    const IntRange range = key.range.value_or(IntRange{INT32_MIN, INT32_MAX});
    writeInt(store, key, clampTo(static_cast<int64_t>(readInt(store, key)) + delta, range.min, range.max));
}

std::string readString(const engine::KeyValueStore& store, const ProgressKey& key) {
    assert(key.type == KeyType::String);
    return store.getString(key.name, key.initialText);
}

void writeString(engine::KeyValueStore& store, const ProgressKey& key, std::string_view value) {
    assert(key.type == KeyType::String);
    store.setString(key.name, value);
}

bool isWritten(const engine::KeyValueStore& store, const ProgressKey& key) { return store.hasKey(key.name); }

}  // namespace progress
