// The core of the "GamePlay" scene: sets a run up from the saved choices, keeps the run's
// score and money, holds the run-wide difficulty values that enemies, bosses and bullets read,
// runs the magnet and fireball timers and offers the run-wide actions (score pop-ups, clearing
// bullets and enemies, the hyper blast, camera shake, pause-all and resume-all, the boss
// plate, the tutorial overlays).
//
// One per scene load; every field starts from its default with each run. Fields marked
// "scene data" are set by the scene builder and never written here. World units and seconds.
// The game-over countdown and the results panel (isGameOver onwards) are not built yet:
// isGameOver is set by the hero's last death and nothing reacts to it so far.
#pragma once

#include <string>
#include <vector>

#include "platform/flash_limiter.h"
#include "platform/game_object.h"

class GameControll : public engine::Behaviour<GameControll> {
public:
    static inline GameControll* instance = nullptr;

    // Hero choice.
    std::vector<std::string> listnameCharacter = {"PlayerOne", "PlayerTwo", "PlayerThree", "PlayerFour", "PlayerFive",
                                                  "PlayerSix", "PlayerSeven", "PlayerEight", "PlayerNine"};
    int indexPlayer = 0;
    std::string nameDataSkill;
    int levelSkill = 0;  // hero gun level 0..19
    int indexPetLeft = 0, indexPetRight = 0;
    int vsPetLeft = 1, vsPetRight = 1;  // evolution stage 1..3
    int lvPetLeft = 0, lvPetRight = 0;
    std::vector<engine::ObjectRef> listPlayer;  // scene data: hero templates by hero index
    std::vector<engine::ObjectRef> listPet;     // scene data: pet templates by pet kind
    engine::ObjectRef playerPoint, petPoint, petPoint2;  // scene data: anchors
    engine::ObjectRef player;
    double nextTimeToSearch = 0;
    engine::ObjectRef spriteIndexPlayer;  // the chosen hero template (its mesh)

    // Run tallies.
    int Score = 0;
    int money = 0;
    int countFood = 0, countDiamond = 0, countEnemyKill = 0;
    int GiftSkillCount = 0;

    // Run-wide difficulty values.
    float DamePlayer = 0;
    float healthEnemy = 50;
    float healthBoss = 0;
    float EnemySpeed = 0;
    float EnemyBulletSpeed = 0;
    float EnemyTimeSKill = 0;

    // Timers.
    bool isMagnet = false;
    float startTimeMagnet = 8;  // scene data
    float timetoMagnet = 0;
    bool islvFireBall = false;
    engine::ObjectRef FireBall;  // scene data: template
    float starttimetoFireBall = 6;  // scene data
    float timetoFireBall = 0;

    // Game over.
    bool isGameOver = false, isNotHurt = false, isCOuntGift = false;
    float starttimeCountDown = 10;  // scene data
    float timetoCountDown = 0;
    int countWatchConti = 0, countDiamondConti = 0;

    // Presentation (scene data).
    engine::ObjectRef txtScore, txtMoney;  // UiText objects
    engine::ObjectRef statusUI;            // UI parent of score pop-ups
    engine::ObjectRef textScoreUI;         // score pop-up template (UI)
    engine::ObjectRef txtnameBoss, txtlvBoss;
    engine::ObjectRef camera;
    std::vector<std::string> listBG;       // background sprite names

    // Tutorial overlays (scene data, UI objects).
    engine::ObjectRef bgTutorial, btTutorial, cursoTutorial, tutoHyber, btHyber;
    engine::ObjectRef cursoClone, clonetutoHyper;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void PlusScore(int score);
    void PlusMoney(int Money);
    void InitTextScore(engine::Vec3 pos, int score);
    void DesTroyBullet();
    void Destroyenemy();
    engine::Task EnemyDameHyperSkill();
    void PauseAllGame();
    void StartAllGame();
    engine::Task ShakeCam();
    // Whether a full-screen flash may show now: under three a second while the player's
    // "FlashLimit" setting is on. Effects that flash the whole screen ask first.
    bool allowScreenFlash();
    void setInsforBoss(const std::string& name, int lv);
    void FindPlayer();
    void TutorialHyber();
    void StopTutorialHyber();
    void btTutorialUp();
    void CalInforPet();
    void InitLEVEL();
    void InitPLAYER();
    void InitPetLeft();
    void InitPetRight();

    // Stage 1..3 of a pet kind index (0, no pet, gives 1).
    static int petStage(int kind);

private:
    engine::Task startGameplayMusic();
    void initPet(int kind, engine::GameObject* anchor, bool left);
    engine::GameObject* spawnAttached(const engine::ObjectRef& templ, const engine::ObjectRef& anchor);
    engine::CoroutineId touchBlink_ = 0;
    engine::FlashLimiter flashLimiter_;
};

// The tutorial stage (progress key "Tutorial"): 0 during the first run. Reads 1 when no
// progress store is up, so a lone component behaves as in a normal run.
int tutorialStage();
