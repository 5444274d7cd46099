// The saved values a replay starts from: taken from the store before the first scene loads,
// and written into a fresh store the same way on playback.
#pragma once

#include <vector>

#include "app/replay.h"
#include "platform/key_value_store.h"

namespace app {

std::vector<StoredValue> storedValues(const engine::KeyValueStore& store);
void seedStoredValues(engine::KeyValueStore& store, const std::vector<StoredValue>& values);

}  // namespace app
