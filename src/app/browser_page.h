// The game's side of the browser page (tools/web/shell.html and page_options.js): the page's
// size, its frame loop and its saves. Browser build only (browser_page_web.cpp).
#pragma once

#include <functional>
#include <string>

namespace app::browser {

// The page's viewport in CSS pixels, less the safe-area insets: the window the game fills.
void viewportSize(int& width, int& height);

// Calls `frame` at each of the browser's animation frames until it returns false, except while
// the page fetches sprites the last frame looked up and did not have (the game waits for
// them; sprite_assets_web.cpp). The page's Back (shell.html) reaches the game as the phone's
// back key, which the game takes as Escape. The browser owns the loop: this never returns (it
// unwinds the caller's stack without running its destructors), so `frame` may only use
// objects that live on the heap.
[[noreturn]] void runFrames(std::function<bool()> frame);

// Copies the save folder to the browser's IndexedDB (a commit changed the progress store).
// Calls while a copy is under way are folded into one more copy after it.
void persistSaves();

// The first frame is on screen (the page reads the moment for its start-up figure), and after
// each frame the time it took to update and draw and the game's time scale (0: paused), which
// the page's test reads.
void noteFirstFrame();
void noteFrame(double milliseconds, float timeScale);

// Watching a replay kept in the save folder: the saves are copied to IndexedDB and the page
// starts again into `--replay path` (tools/web/page_options.js); leaving it starts the page
// again into the game. The page's own skyguardOpenReplay() and skyguardDownloadReplay(path)
// (shell.html) open a replay file to watch and save a kept one as a file.
void watchReplay(const std::string& path);
void leaveReplay();

}  // namespace app::browser
