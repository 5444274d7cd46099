/*
 * Builds the three service singletons, each only when its instance is missing, so repeated calls
 * are cheap and a partly built set is completed. Settings are loaded first and made current,
 * because the analytics and overlay blocks read them back through servicesSettings(). The
 * analytics file path is worked out from the progress store at the moment the client is made.
 */
#include "services/service_objects.h"

#include "platform/key_value_store.h"
#include "platform/world.h"
#include "services/analytics_manager.h"
#include "services/house_ad_network.h"
#include "services/local_analytics_client.h"
#include "services/progress_access.h"
#include "services/service_overlay.h"
#include "services/services_settings.h"
#include "services/tarvo_sdk.h"
#include "services/tarvo_sdk_v1.h"

namespace {

// analytics.jsonl in the directory of the progress store; none when the store has no file.
std::filesystem::path analyticsFile(engine::World& world) {
    // An empty path is the answer for no store, a closed one or one without a file; the client
    // then keeps its events in memory.
    engine::KeyValueStore* store = services::progressStore(world);
    if (!store || !store->isOpen() || store->path().empty()) return {};
    return store->path().parent_path() / "analytics.jsonl";
}

}  // namespace

void makeServiceObjects(engine::World& world) {
    if (TarvoSDK::instance && AnalyticsManager::instance && ServiceOverlay::instance) return;
    const ServicesSettingsResult loaded = loadServicesSettings(servicesSettingsPath());
    for (const std::string& p : loaded.problems) world.log().write(p);
    // Has to precede the blocks below, which read the current settings and not `loaded`.
    useServicesSettings(loaded.settings);

    if (!TarvoSDK::instance) {
        engine::GameObject& sdk = world.create("TarvoSDK");
        engine::GameObject& prefab = world.create("TarvoSDKV1", &sdk);
        prefab.setActive(false);  // a template: only its spawned copy runs
        prefab.addComponent<TarvoSDKV1>();
        sdk.addComponent<TarvoSDK>().tarvoPrefab = &prefab;
    }
    if (!AnalyticsManager::instance) {
        engine::GameObject& o = world.create("AnalyticsManager");
        // The clock keeps this pointer for as long as the client lives, so the world must outlive
        // the client.
        engine::World* w = &world;
        AnalyticsManager& analytics = o.addComponent<AnalyticsManager>();
        analytics.collectionAllowed = servicesSettings().analytics;
        // Off: not even a file name, so nothing can be written.
        analytics.client = std::make_shared<LocalAnalyticsClient>(analytics.collectionAllowed ? analyticsFile(world) : std::filesystem::path{},
                                                                  [w] { return w->time().realTime; });
    }
    if (!ServiceOverlay::instance) {
        engine::GameObject& overlay = buildServiceOverlay(world);
        // The network is created inside buildServiceOverlay(), so its durations can be set only
        // after that returns.
        if (auto* network = overlay.getComponent<HouseAdNetwork>()) {
            const ServicesSettings& s = servicesSettings();
            network->videoSeconds = s.rewardedVideoSeconds;
            network->interstitialSeconds = s.interstitialSeconds;
            network->interstitials = s.interstitials;
        }
    }
}
