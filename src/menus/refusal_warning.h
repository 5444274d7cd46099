// A purchase refused for a reason other than a shortage (the goods cannot be delivered) shows
// the shortage warning with a title and a text of its own. The warning's own texts come back
// as soon as it is hidden, so the next shortage reads as always.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace menus {

// `element` is "WarningUI" or "WarningUIInShop": its texts named "...Title" and "...Text" are
// the ones replaced. Logs `title` and `text` too.
void showRefusal(engine::World& world, const std::string& element, const std::string& title, const std::string& text);

}  // namespace menus
