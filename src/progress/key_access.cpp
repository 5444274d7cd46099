/*
 * Reads and writes saved progress through a key's table entry, handing the store the entry's own
 * default for an absent key. The asserts catch a key used as the wrong type, but only in builds
 * that keep asserts.
 */
#include "progress/key_access.h"

#include <cassert>

#include "platform/key_value_store.h"

namespace progress {

int32_t readInt(const engine::KeyValueStore& store, const ProgressKey& key) {
    assert(key.type == KeyType::Integer);
    return store.getInt(key.name, key.initial);
}

void writeInt(engine::KeyValueStore& store, const ProgressKey& key, int32_t value) {
    assert(key.type == KeyType::Integer);
    store.setInt(key.name, value);
}

std::string readString(const engine::KeyValueStore& store, const ProgressKey& key) {
    assert(key.type == KeyType::String);
    return store.getString(key.name, key.initialText);
}

void writeString(engine::KeyValueStore& store, const ProgressKey& key, std::string_view value) {
    assert(key.type == KeyType::String);
    store.setString(key.name, value);
}

// Asks by name alone, so keys of both types are accepted.
bool isWritten(const engine::KeyValueStore& store, const ProgressKey& key) { return store.hasKey(key.name); }

}  // namespace progress
