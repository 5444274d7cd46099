/*
 * Checks the key chord that toggles fullscreen and the saving of that choice in a key-value store.
 * The chord is tested on an Input driven by hand, the choice on a store file that is closed and
 * opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/window_mode.h"

using namespace app;
using engine::Key;

TEST(WindowMode, F11OrAltEnterToggleButEnterAloneDoesNot) {
    struct Case {
        const char* what;
        std::vector<Key> held;  // pressed in earlier frames
        Key pressed;
        bool expected;
    };
    const Case cases[] = {
        {"F11", {}, Key::F11, true},
        {"Alt+Enter", {Key::Alt}, Key::Enter, true},
        {"Enter alone", {}, Key::Enter, false},
        {"Alt alone", {}, Key::Alt, false},
        {"Space with Alt", {Key::Alt}, Key::Space, false},
    };
    for (const auto& c : cases) {
        engine::Input in;
        for (Key k : c.held) in.keyDown(k);
        // Ends the frame in which the held keys went down, so Alt counts as held and not as newly
        // pressed when the next key arrives.
        in.beginFrame();
        in.keyDown(c.pressed);
        EXPECT_EQ(fullscreenChordPressed(in), c.expected) << c.what;
        in.beginFrame();  // still held, but the edge is gone
        EXPECT_FALSE(fullscreenChordPressed(in)) << c.what;
    }
}

TEST(WindowMode, TheChoiceIsRememberedInTheStore) {
    auto path = std::filesystem::temp_directory_path() / ("skyguard_window_mode_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_FALSE(rememberedFullscreen(store));  // windowed until asked
        rememberFullscreen(store, true);
        EXPECT_EQ(store.getInt(kFullscreenKey), 1);
    }
    {
        // A second store on the same path, opened after the first is destroyed, so the choice has
        // to come from the file.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(rememberedFullscreen(store));
        rememberFullscreen(store, false);
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(store.getInt(kFullscreenKey, -1), 0);
        EXPECT_FALSE(rememberedFullscreen(store));
    }
    std::filesystem::remove(path);
}
