// The progress store's file: any bytes open as a store (moved aside when damaged), and every
// progress key reads as a value of its type, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "progress/key_access.h"
#include "progress/pet_documents.h"
#include "progress/progress_keys.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch;
void removeScratch() {
    std::error_code ec;
    fs::remove_all(scratch, ec);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "skyguard-store-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        scratch = pattern;
        std::atexit(removeScratch);
        return scratch;
    }();
    fs::path file = dir / "progress.db";
    std::error_code ec;
    for (auto& f : fs::directory_iterator(dir, ec)) fs::remove(f.path(), ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Log log;
    log.setEcho(false);
    bool backed = false, committed = false;
    {
        engine::KeyValueStore store(&log);
        backed = store.open(file);
        for (const progress::ProgressKey* key : progress::progressKeys()) {
            progress::isWritten(store, *key);
            if (key->type == progress::KeyType::Integer) {
                int32_t v = progress::readInt(store, *key);
                progress::writeInt(store, *key, v);
            } else {
                std::string v = progress::readString(store, *key);
                progress::writeString(store, *key, v);
            }
        }
        progress::readStorageDocument(progress::readString(store, progress::keys::StorageData));
        progress::readCollectionsDocument(progress::readString(store, progress::keys::AddCollection));
        for (const std::string& key : store.keys()) {
            store.getInt(key);
            store.getString(key);
        }
        committed = store.commit();
    }
    // What was committed is there for the next launch. A file SQLite opens read-only (a header
    // from a newer format, say) commits nothing and says so.
    if (backed && committed) {
        engine::KeyValueStore again(&log);
        again.open(file);
        for (const progress::ProgressKey* key : progress::progressKeys())
            if (!progress::isWritten(again, *key)) std::abort();
    }
    return 0;
}
