/*
 * Decides whether the files under data/ are sound and words the message for when they are not. The
 * pet catalogue is loaded on each call, while the full check is skipped when a hash of the data
 * files and the running program is already listed in a note file. Only a full check without
 * problems adds a hash there, so failing content is checked again next time.
 */
#include "app/shipped_content.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/content_check.h"
#include "app/world_setup.h"
#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "progress/pet_catalogue.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNotesKept = 8;  // a few installs or content roots side by side

// FNV-1a over one piece of data. The running hash goes in and comes back, so pieces chain into one
// value that depends on their order; the multiplication wraps at 64 bits by design.
uint64_t fnv1a(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    return hash;
}

std::string hex(uint64_t value) {
    // Sixteen digits and the terminator. The fixed width keeps the lines of the note alike: 255
    // becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A note that is missing or can't be opened reads as an empty list, which simply means nothing was
// checked before.
std::vector<std::string> readNote(const fs::path& note) {
    std::ifstream in(note);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Written whole and renamed into place: copies launched together never read half a note.
void addToNote(const fs::path& note, const std::string& print) {
    std::vector<std::string> prints = readNote(note);
    // Taking the print out and adding it at the end keeps the list free of duplicates and in order
    // of last addition, so the trim below drops from the front: a ninth print pushes out the
    // first.
    prints.erase(std::remove(prints.begin(), prints.end(), print), prints.end());
    prints.push_back(print);
    if (prints.size() > kNotesKept) prints.erase(prints.begin(), prints.end() - kNotesKept);
    std::error_code ec;
    fs::create_directories(note.parent_path(), ec);
    // The process id gives each running copy its own part file, and staying in the note's folder
    // lets the rename replace the note in one step.
    const fs::path part = note.string() + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        for (const std::string& p : prints) out << p << "\n";
        if (!out) {
            fs::remove(part, ec);
            return;  // unwritten, the check runs again next time: slower, never wrong
        }
    }
    fs::rename(part, note, ec);
    if (ec) fs::remove(part, ec);
}

}  // namespace

std::vector<std::string> petCatalogueProblems() { return loadPetCatalogue(dataFile("pets.json")).problems; }

uint64_t contentFingerprint() {
    uint64_t hash = 0xcbf29ce484222325ULL;
    const fs::path data = fs::path(engine::contentRoot()) / "data";
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order and the hash depends on order, so unsorted files
    // could give the same content different fingerprints.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, data, ec).generic_string();
        // The extra byte is the name's terminator, which marks where the name ends. The size
        // hashed before the contents does the same for them, so bytes moved from one file to the
        // next change the input.
        hash = fnv1a(hash, name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const uint64_t size = bytes.size();
        hash = fnv1a(hash, &size, sizeof size);
        hash = fnv1a(hash, bytes.data(), bytes.size());
    }
    // Another build may check what this one did not.
    struct stat self {};
    // Where this path does not exist, as outside Linux, the call fails and the fingerprint covers
    // the data files alone.
    if (::stat("/proc/self/exe", &self) == 0) {
        const int64_t identity[] = {static_cast<int64_t>(self.st_size), static_cast<int64_t>(self.st_mtim.tv_sec),
                                    static_cast<int64_t>(self.st_mtim.tv_nsec), static_cast<int64_t>(self.st_ino)};
        hash = fnv1a(hash, identity, sizeof identity);
    }
    return hash;
}

std::vector<std::string> shippedContentProblems(const fs::path& checkedNote) {
    std::vector<std::string> pets = petCatalogueProblems();
    // Catalogue problems are returned before the note is looked at, so a known fingerprint can't
    // hide them.
    if (!pets.empty()) return pets;
    const std::string print = hex(contentFingerprint());
    if (!checkedNote.empty()) {
        const std::vector<std::string> known = readNote(checkedNote);
        if (std::find(known.begin(), known.end(), print) != known.end()) return {};
    }
    std::vector<std::string> problems = contentProblems();
    if (problems.empty() && !checkedNote.empty()) addToNote(checkedNote, print);
    return problems;
}

std::vector<std::string> shippedContentProblems() {
#ifdef __EMSCRIPTEN__
    return petCatalogueProblems();
#else
    // With no cache folder the path stays empty, so nothing is noted and the full check runs on
    // each call.
    const fs::path cache = engine::cacheDirectory();
    return shippedContentProblems(cache.empty() ? fs::path() : cache / "content-checked");
#endif
}

std::string damagedInstallMessage(const std::vector<std::string>& problems) {
    std::string text = "The game's own files are damaged, so it does not start (your saved progress was not touched):\n";
    constexpr size_t kShown = 12;  // a window has room for a dozen lines
    // Fifteen problems give twelve lines and "and 3 more"; exactly twelve give no closing count.
    for (size_t i = 0; i < problems.size() && i < kShown; ++i) text += "  " + problems[i] + "\n";
    if (problems.size() > kShown) text += "  and " + std::to_string(problems.size() - kShown) + " more\n";
    return text + "Reinstall the game to play on with your progress.";
}

}  // namespace app
