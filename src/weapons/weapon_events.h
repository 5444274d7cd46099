// What the weapons announce.
#pragma once

// An enemy bullet struck the hero (one that can be hurt now).
struct HeroHitByBullet {};
