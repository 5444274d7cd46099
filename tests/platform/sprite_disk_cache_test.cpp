#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/sprite_disk_cache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Entries of w x h pixels with a known order of use: the directory's file times are set by hand.
class SpriteDiskCacheTest : public ::testing::Test {
protected:
    fs::path dir() const { return temp_.path() / "sprites"; }
    static RasterImage image(int w, int h, uint32_t colour) {
        RasterImage img;
        img.width = w;
        img.height = h;
        img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
        return img;
    }
    // Stores `key` and dates it `minutesAgo` in the past.
    void storeUsed(const SpriteDiskCache& cache, uint64_t key, int minutesAgo, int side = 32) {
        ASSERT_TRUE(cache.store(key, image(side, side, 0xff00ff00u)));
        age(cache.entryPath(key, side, side), minutesAgo);
    }
    static void age(const fs::path& p, int minutesAgo) {
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }
    bool has(const SpriteDiskCache& cache, uint64_t key, int side = 32) const {
        return fs::exists(cache.entryPath(key, side, side));
    }
    uintmax_t directoryBytes() const {
        uintmax_t total = 0;
        for (auto& f : fs::directory_iterator(dir())) total += f.file_size();
        return total;
    }

    testsupport::TempDir temp_;
};

}  // namespace

TEST_F(SpriteDiskCacheTest, TrimKeepsTheMostRecentlyUsedEntriesUnderTheCapAndAHitCountsAsAUse) {
    uintmax_t entry = 0;
    {
        SpriteDiskCache probe(dir());
        ASSERT_TRUE(probe.store(99, image(32, 32, 0)));
        entry = fs::file_size(probe.entryPath(99, 32, 32));
        fs::remove(probe.entryPath(99, 32, 32));
    }
    // Room for three entries and a half.
    SpriteDiskCache cache(dir(), entry * 7 / 2);
    storeUsed(cache, 1, 50);
    storeUsed(cache, 2, 40);
    storeUsed(cache, 3, 30);
    storeUsed(cache, 4, 20);
    storeUsed(cache, 5, 10);
    RasterImage read;
    ASSERT_EQ(cache.load(1, 32, 32, read), SpriteDiskCache::Lookup::Hit);  // the oldest, used just now

    SpriteDiskCache::TrimReport r = cache.trim();
    EXPECT_EQ(r.kept, 3u);
    EXPECT_EQ(r.removed, 2u);
    EXPECT_EQ(r.removedBytes, 2 * entry);
    EXPECT_LE(directoryBytes(), cache.capBytes());
    EXPECT_TRUE(has(cache, 1)) << "read last";
    EXPECT_FALSE(has(cache, 2));
    EXPECT_FALSE(has(cache, 3));
    EXPECT_TRUE(has(cache, 4));
    EXPECT_TRUE(has(cache, 5));

    // Already under the cap: nothing more goes.
    EXPECT_EQ(cache.trim().removed, 0u);
}

TEST_F(SpriteDiskCacheTest, AnEntryBiggerThanTheCapGoesAndSoDoesEverythingUsedBeforeIt) {
    SpriteDiskCache cache(dir(), 64 * 64 * 4);
    storeUsed(cache, 1, 30, 8);
    storeUsed(cache, 2, 20, 64);  // its header puts it over the cap on its own
    storeUsed(cache, 3, 10, 8);
    cache.trim();
    EXPECT_TRUE(has(cache, 3, 8));
    EXPECT_FALSE(has(cache, 2, 64));
    EXPECT_FALSE(has(cache, 1, 8)) << "least recently used stays least recently used, small or not";
}

TEST_F(SpriteDiskCacheTest, OtherBuildsEntriesAndCrashLeftoversGoAndOtherFilesStay) {
    SpriteDiskCache cache(dir());
    storeUsed(cache, 1, 5);
    storeUsed(cache, 2, 5);
    // An entry of an older file format (same name pattern, its own header).
    fs::path older = cache.entryPath(3, 32, 32);
    {
        std::vector<char> bytes(40 + 32 * 32 * 4, '\0');
        std::memcpy(bytes.data(), "SKYPX01\n", 8);
        std::ofstream(older, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    RasterImage read;
    EXPECT_EQ(cache.load(3, 32, 32, read), SpriteDiskCache::Lookup::Miss) << "another build's entry is no damage";
    fs::path leftover = dir() / "00000000000000aa-32x32.px.tmp1-0";
    fs::path writing = dir() / "00000000000000bb-32x32.px.tmp2-0";
    std::ofstream(leftover) << "half";
    std::ofstream(writing) << "half";
    age(leftover, 60);
    fs::path notOurs = dir() / "README";
    std::ofstream(notOurs) << "left here by someone";

    std::unordered_set<uint64_t> live = {1, 3};
    SpriteDiskCache::TrimReport r = cache.trim(&live);
    EXPECT_TRUE(has(cache, 1));
    EXPECT_FALSE(has(cache, 2)) << "no picture of this build has that content";
    EXPECT_FALSE(fs::exists(older)) << "an older format, even of a live picture";
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(writing)) << "another process may be writing it";
    EXPECT_TRUE(fs::exists(notOurs));
    EXPECT_EQ(r.kept, 1u);
    EXPECT_EQ(r.removed, 3u);
}

TEST(SpriteDiskCache, TrimWithoutADirectoryDoesNothing) {
    EXPECT_EQ(SpriteDiskCache().trim().removed, 0u);
    testsupport::TempDir temp;
    SpriteDiskCache missing(temp.path() / "never-made");
    EXPECT_EQ(missing.trim().kept, 0u);
    EXPECT_FALSE(fs::exists(temp.path() / "never-made"));
}
