// The weapons' tuning numbers that a designer changes, read from data/weapons.json: per hero
// its damage table, cadence, push, skill times, power kind and hyper variant; the muzzles;
// the volley of each gun level; the laser, side gun, pet and enemy bullet numbers.
//
// Every value has a built-in default. Problems (unreadable file, wrong type, unknown member,
// out-of-range value) come back one line each naming the file and the entry; the entry keeps
// its default. Seconds, world units, degrees; pushes are forces on 1 kg bodies.
#pragma once

#include <array>
#include <string>
#include <vector>

struct HeroWeapon {
    std::string name;
    float baseDamage = 20, damagePerLevel = 4;
    float starttimeDelay = 0.12f;
    float bulletSpeed = 900;
    float startTimeSkill = 6, starttimetoWing = 6;
    std::string power = "laser";  // laser, lightning, sidegun
    bool isHyperRandom = false;
    std::string tint = "#7fe8ff";
    float damageAt(int level) const { return baseDamage + damagePerLevel * static_cast<float>(level); }
};

struct VolleyRow {
    int streams = 1;
    float spacing = 0;
    float width = 0.3f, height = 0.62f;
};

struct Muzzle {
    float x = 0, y = 0.6f, degrees = 0;
};

struct WeaponTuning {
    std::vector<HeroWeapon> heroes = std::vector<HeroWeapon>(9);
    std::vector<Muzzle> muzzles = {{0, 0.62f, 0}};
    std::array<VolleyRow, 20> volley{};
    float laserStartTimeFire = 4, laserJump = 0.12f, laserCoreWidth = 0.16f, laserHaloWidth = 0.62f;
    float sideGunDelay = 0.16f, sideGunBulletSpeed = 700, sideGunSpeed = 9;
    float petDame = 12, petBulletSpeed = 700, petSpeed = 8;
    float enemyChaseSpeed = 2.4f, enemyRingSpeed = 4.5f;
};

struct WeaponTuningResult {
    WeaponTuning tuning;
    std::vector<std::string> problems;
};

WeaponTuningResult parseWeaponTuning(const std::string& text, const std::string& fileName);
WeaponTuningResult loadWeaponTuning(const std::string& path);
