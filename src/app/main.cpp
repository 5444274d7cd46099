#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    return app::runGame(options);
}
