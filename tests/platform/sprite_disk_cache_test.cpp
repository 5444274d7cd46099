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
    // Pixels that do not deflate: the entry is about as big as the raw picture.
    static RasterImage noise(int w, int h, uint32_t seed) {
        RasterImage img = image(w, h, 0);
        for (uint32_t& p : img.pixels) p = seed = seed * 1664525u + 1013904223u;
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
        ASSERT_TRUE(probe.store(99, image(32, 32, 0xff00ff00u)));
        entry = fs::file_size(probe.entryPath(99, 32, 32));
        fs::remove(probe.entryPath(99, 32, 32));
    }
    // Written by a run with more room; this one has room for three entries and a half.
    SpriteDiskCache roomy(dir());
    storeUsed(roomy, 1, 50);
    storeUsed(roomy, 2, 40);
    storeUsed(roomy, 3, 30);
    storeUsed(roomy, 4, 20);
    storeUsed(roomy, 5, 10);
    SpriteDiskCache cache(dir(), entry * 7 / 2);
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
    SpriteDiskCache roomy(dir());
    ASSERT_TRUE(roomy.store(1, noise(8, 8, 1)));
    age(roomy.entryPath(1, 8, 8), 30);
    ASSERT_TRUE(roomy.store(2, noise(64, 64, 2)));  // its header puts it over the cap on its own
    age(roomy.entryPath(2, 64, 64), 20);
    ASSERT_TRUE(roomy.store(3, noise(8, 8, 3)));
    age(roomy.entryPath(3, 8, 8), 10);
    SpriteDiskCache cache(dir(), 64 * 64 * 4);
    cache.trim();
    EXPECT_TRUE(has(cache, 3, 8));
    EXPECT_FALSE(has(cache, 2, 64));
    EXPECT_FALSE(has(cache, 1, 8)) << "least recently used stays least recently used, small or not";
}

TEST_F(SpriteDiskCacheTest, PixelsComeBackExactlyFromAnEntryFarSmallerThanThem) {
    SpriteDiskCache cache(dir());
    // A sprite's usual make: clear pixels round a body lit from the top (a gradient down it).
    RasterImage sprite = image(256, 256, 0);
    for (int y = 32; y < 224; ++y)
        for (int x = 32 + y / 8; x < 224 - y / 8; ++x) sprite.pixels[static_cast<size_t>(y) * 256 + x] = 0xff203000u | uint32_t(y);
    ASSERT_TRUE(cache.store(7, sprite));
    EXPECT_LT(fs::file_size(cache.entryPath(7, 256, 256)), sprite.pixels.size() * 4 / 10);
    RasterImage read;
    ASSERT_EQ(cache.load(7, 256, 256, read), SpriteDiskCache::Lookup::Hit);
    EXPECT_TRUE(read.pixels == sprite.pixels);
    EXPECT_EQ(cache.load(7, 128, 512, read), SpriteDiskCache::Lookup::Miss) << "another size is another entry";
}

TEST_F(SpriteDiskCacheTest, StoresNeverLeaveTheDirectoryAboveTheCapAndKeepTheNewest) {
    SpriteDiskCache probe(dir());
    ASSERT_TRUE(probe.store(99, noise(64, 64, 99)));
    const uintmax_t entry = fs::file_size(probe.entryPath(99, 64, 64));
    age(probe.entryPath(99, 64, 64), 200);
    // An earlier run's entries are counted too: this one's cap holds four entries and a half.
    SpriteDiskCache cache(dir(), entry * 9 / 2);
    for (uint64_t key = 1; key <= 12; ++key) {
        ASSERT_TRUE(cache.store(key, noise(64, 64, static_cast<uint32_t>(key))));
        age(cache.entryPath(key, 64, 64), static_cast<int>(100 - key));  // stored in order
        EXPECT_LE(directoryBytes(), cache.capBytes()) << "after entry " << key;
        EXPECT_TRUE(has(cache, key, 64)) << "the entry just stored stays";
    }
    for (uint64_t key = 9; key <= 12; ++key) EXPECT_TRUE(has(cache, key, 64)) << key;
    EXPECT_FALSE(has(cache, 99, 64));
    EXPECT_FALSE(has(cache, 8, 64));
    // A copy (the renderer's) shares the count: its stores trim as well.
    SpriteDiskCache copy = cache;
    ASSERT_TRUE(copy.store(13, noise(64, 64, 13)));
    EXPECT_LE(directoryBytes(), cache.capBytes());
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
