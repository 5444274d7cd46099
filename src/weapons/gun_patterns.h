// The named firing patterns of enemy guns, read from data/guns.json.
//
//   {"patterns": [{"name": "fan", "fire": "plain", "muzzles": [-22, 0, 22],
//                  "bullets": ["EnemyNeedle"], "bulletSpeed": 5}]}
//
// fire is how the gun uses its muzzles and bullets (the Gun flag it sets): plain, burst,
// spin, grow, curve, randomMuzzle, randomCurve, ringToMuzzles, yoyo, glide, homing.
// muzzles are degrees off the gun's aim, bullets name enemy bullet templates (homing fires
// without them), bulletSpeed is in units a second, volleyGap (optional) the seconds between
// the shots of a volley that keeps firing. A pattern with a problem is left out, and
// so is every enemy that names it (data/enemies.json checks its names against these).
#pragma once

#include <map>
#include <string>
#include <vector>

enum class GunFire { Plain, Burst, Spin, Grow, Curve, RandomMuzzle, RandomCurve, RingToMuzzles, YoYo, Glide, Homing };

struct GunPattern {
    GunFire fire = GunFire::Plain;
    std::vector<float> muzzles{0};  // degrees off the gun's aim
    std::vector<std::string> bullets;
    float bulletSpeed = 4.5f;  // units a second
    // Seconds between the shots of a volley that keeps firing (spin, yoyo) while it lives:
    // longer gaps keep a spinning star enemy from flooding the sky.
    float volleyGap = 0.22f;
};

struct GunPatterns {
    std::map<std::string, GunPattern> byName;
    const GunPattern* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
};

struct GunPatternsResult {
    GunPatterns patterns;
    std::vector<std::string> problems;
};

GunPatternsResult parseGunPatterns(const std::string& text, const std::string& fileName);
GunPatternsResult loadGunPatterns(const std::string& path);
