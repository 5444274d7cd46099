// The run's own components that its screen files put on HUD objects ({"type": ...}):
//
//   StatusIndicator {"fill": child, "blink": child, "boss", "countTime", "enemy"}
//                   a bar whose fill is the named child (scaled in x); blink names the
//                   picture that flashes when the boss is hit
//   TextScore       {"fade": seconds}: the score pop-up
//   GiveWayToHero   {"alpha", "radius", "enemies", "hold"}: the piece turns see-through while the
//                   hero is under it, and (unless "enemies" is false) while enemy fire or an
//                   enemy is under it; it stays so for "hold" seconds after, then eases back
//   StageBanner     {"delay", "hold"}: the "STAGE N" banner at the start of each stage
//   Animator        {"states": [{"name", "loop", "position": [[t, x, y]...], "scale": [...]}]}
//                   the first state plays from the start
#pragma once

namespace engine {
class UiScreenLoader;
}

namespace scenes {

void registerGameplayUiComponents(engine::UiScreenLoader& loader);

}  // namespace scenes
