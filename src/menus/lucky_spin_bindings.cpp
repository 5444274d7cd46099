// What the lucky spin's screen may bind on LuckySpin, by name.
#include "menus/lucky_spin.h"

const engine::UiBindingTable& LuckySpin::uiBindings() {
    using Self = LuckySpin;
    static const engine::UiBindingTable table = engine::UiBindings<Self>()
        SKY_UI_FIELDS(rewardSpinCost, lightEff, lightRareEff, btnExitRewardPopUp, rewardPopUpPos, spinnerAnm, btnCloseLuckySpin, btnBuySpin,
                      btnSpinVideo, spinTimerText, slots, listRewards, spinner)
        SKY_UI_HANDLERS(ButtonIsSpinning, YesVideoRewardLuckySpin, CloseRewardPopUp)
        .table();
    return table;
}
