// What the run's screens may bind on GameControll, by name.
#include "run/game_controll.h"

const engine::UiBindingTable& GameControll::uiBindings() {
    using Self = GameControll;
    static const engine::UiBindingTable table = engine::UiBindings<Self>()
        // The HUD: score, money, score pop-ups and the boss plate.
        SKY_UI_FIELDS(txtScore, txtMoney, statusUI, textScoreUI, txtnameBoss, txtlvBoss)
        // The first run's overlays and the hyper button they point at.
        SKY_UI_FIELDS(bgTutorial, btTutorial, cursoTutorial, tutoHyber, btHyber)
        // The continue countdown and the results with the kill reward.
        SKY_UI_FIELDS(txtCountTime, txtDiamonGameOver, txtBestScore, txttotalKill, txttotalCoin, txttotalFood, txttotalDiam,
                      txtCountEnemyKill, imgCount, imgfloow, uitotalGift, uiOpenGift, imgOpenGift, pnShowGift, imgwhatGift,
                      txtCountGift, btDoneMenu)
        SKY_UI_HANDLERS(btTutorialUp, btTouchUiGameOver)
        .table();
    return table;
}
