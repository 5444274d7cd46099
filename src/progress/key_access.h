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

int32_t readInt(const engine::KeyValueStore& store, const ProgressKey& key);
void writeInt(engine::KeyValueStore& store, const ProgressKey& key, int32_t value);
std::string readString(const engine::KeyValueStore& store, const ProgressKey& key);
void writeString(engine::KeyValueStore& store, const ProgressKey& key, std::string_view value);
bool isWritten(const engine::KeyValueStore& store, const ProgressKey& key);

}  // namespace progress
