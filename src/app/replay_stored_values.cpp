/*
 * Copies a key-value store into a list and back, marking each value as text or integer so it
 * returns through the setter of its type.
 */
#include "app/replay_stored_values.h"

namespace app {

std::vector<StoredValue> storedValues(const engine::KeyValueStore& store) {
    std::vector<StoredValue> values;
    for (const auto& key : store.keys()) {
        StoredValue v{.key = key, .text = store.holdsString(key)};
        if (v.text) v.string = store.getString(key); else v.number = store.getInt(key);
        values.push_back(std::move(v));
    }
    return values;
}

// Keys missing from the list are left alone, so an exact copy needs an empty store.
void seedStoredValues(engine::KeyValueStore& store, const std::vector<StoredValue>& values) {
    for (const auto& v : values) {
        if (v.text) store.setString(v.key, v.string); else store.setInt(v.key, v.number);
    }
}

}  // namespace app
