// Reading and writing a progress key of the table: the name and the default come from the
// key's entry, so a reader never repeats either.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "progress/progress_keys.h"

namespace engine {
class KeyValueStore;
}

namespace progress {

// A stored value outside the key's range (an edited save, a save of a broken build) reads as the
// key's first-launch value, and the store's log says so once; the file keeps what it holds
// until the game writes the key.
int32_t readInt(const engine::KeyValueStore& store, const ProgressKey& key);
void writeInt(engine::KeyValueStore& store, const ProgressKey& key, int32_t value);
// Adds to the stored value and stops at the ends of the key's range instead of wrapping.
void addInt(engine::KeyValueStore& store, const ProgressKey& key, int64_t delta);
std::string readString(const engine::KeyValueStore& store, const ProgressKey& key);
void writeString(engine::KeyValueStore& store, const ProgressKey& key, std::string_view value);
bool isWritten(const engine::KeyValueStore& store, const ProgressKey& key);

}  // namespace progress
