// Two identical background tiles, children of this object, scrolling down without end. The
// tiles are 20.47 units apart along their up axis and child 0 is always the upper one: a tile
// whose position reaches the bottom of the screen jumps to tile 1's (the upper tile's) start
// position and becomes the first child, and the lower tile is kept exactly one tile length
// below it. So the tiles' sprites hang below their position (pivot at the top), one tile
// length tall, and tile 0 starts one tile length above the screen's bottom edge.
// Speed in units per second.
#pragma once

#include "platform/game_object.h"

// Re-appends the other children behind `first` (the object keeps no sibling index).
void makeFirstChild(engine::GameObject& parent, engine::GameObject* first);

class BGloop : public engine::Behaviour<BGloop> {
public:
    static inline BGloop* instance = nullptr;
    static constexpr float kTileLength = 20.47f;

    engine::ObjectRef background[2];  // scene data: the tiles, each with a SpriteRenderer
    float Speed = 4;
    engine::Vec3 bgPOS, bgPOS1;
    float Distance = 0;
    bool Stop = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ChangeBG();
    void PauseGame() { Stop = true; }
    void StartGame() { Stop = false; }
};
