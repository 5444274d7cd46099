// The persistent objects of the platform services, made once per process (
// makePersistentObjects calls this from every scene builder; later calls find the
// instances and make nothing).
//
//   "TarvoSDK"          TarvoSDK, with an inactive child template "TarvoSDKV1" (its prefab)
//   "AnalyticsManager"  AnalyticsManager over a LocalAnalyticsClient writing
//                       analytics.jsonl beside the progress store (memory only without one;
//                       nothing at all when the settings turn analytics off)
//   "ServicesOverlay"   the overlay canvas with the house ad network (AdsManager attaches to
//                       it at its start)
// Settings come from data/services.json; a problem with the file is logged once.
#pragma once

namespace engine {
class World;
}

void makeServiceObjects(engine::World& world);
