// The menu lesson locks every main-menu control but the one its hand points at, the
// counters' "+" buttons, the leaderboard, rate and the sound switch included, and frees them
// all once it is over.
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/ui_widgets.h"

namespace {

class LessonLocks : public MenuFixture {
protected:
    // The main menu's buttons that answer a tap now.
    std::vector<std::string> answering() {
        std::vector<std::string> out;
        std::vector<engine::UiButton*> buttons;
        object("UIE - MainMenu")->getComponentsInChildren(buttons, true);
        for (engine::UiButton* b : buttons)
            if (b->interactable && b->gameObject().activeInHierarchy()) out.push_back(b->gameObject().name);
        return out;
    }
};

}  // namespace

TEST_F(LessonLocks, OnlyTheControlTheHandPointsAtAnswers) {
    const struct {
        int stage;
        bool fromRun;
        std::vector<std::string> expected;  // empty: every control
    } cases[] = {
        {0, false, {"ButtonPlay"}},
        {1, true, {"ButtonPetShopLeft"}},
        {2, true, {"ButtonPetShopLeft"}},
        {3, true, {}},
    };
    for (const auto& c : cases) {
        keys = {{"Tutorial", c.stage}};
        launch(c.fromRun);
        if (c.fromRun) seconds(4);
        else toMainMenu();
        const std::vector<std::string> now = answering();
        if (c.expected.empty()) {
            for (const char* name : {"ButtonAddMoneyAndAddFood.Money", "ButtonAddMoneyAndAddFood.Food", "LeaderBoard", "Rate", "ButtonSoundOn",
                                     "ButtonPlay", "ButtonPetShopLeft", "ButtonOpenSetting"})
                EXPECT_NE(std::find(now.begin(), now.end(), name), now.end()) << "stage " << c.stage << ": " << name << " is locked";
        } else {
            EXPECT_EQ(now, c.expected) << "stage " << c.stage;
            EXPECT_FALSE(click("ButtonAddMoneyAndAddFood.Money")) << "stage " << c.stage;
            EXPECT_FALSE(shown("Shop"));
        }
    }
}
