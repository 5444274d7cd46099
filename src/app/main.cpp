/*
 * Turns the command line into options, prepares the content root and runs the game, whose result
 * becomes the exit code.
 */
#include "app/game_app.h"
#include "app/options.h"
#include "platform/content_root.h"
#include "platform/heap_tuning.h"
#include "services/services_settings.h"

int main(int argc, char** argv) {
    engine::limitHeapArenas();
    app::Options options;
    // A code here means stop at once: 0 after --help, 2 after a bad value.
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    if (options.noAnalytics) forbidAnalytics();
    engine::setContentRoot(engine::findContentRoot(engine::processContentRootHints(options.contentRoot)));
    return app::runGame(options);
}
