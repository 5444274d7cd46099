/*
 * Finds the camera to view a world through and converts between screen pixels, viewport
 * coordinates and world units. Pixel conversions go through the viewport, which is laid over the
 * letterboxed area, so bars need no special case. Only the camera object's position enters the
 * conversions, not its rotation or scale.
 */
#include "platform/camera.h"

#include "platform/canvas_mapping.h"
#include "platform/world.h"

namespace engine {

namespace {
struct MainCameraCache {
    uint64_t worldSerial = 0;
    Ref<Camera> camera;
};
MainCameraCache gMainCamera;
}  // namespace

// Serial 0 marks the cache as empty, so the next main() searches again and can prefer a newly
// enabled tagged camera.
void Camera::onEnable() { gMainCamera.worldSerial = 0; }

Camera* Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    if (gMainCamera.worldSerial == w->serial()) {
        Camera* c = gMainCamera.camera.get();
        // A search that found nothing also lands here with a null camera, so it is repeated on
        // each call until one turns up.
        if (c && c->enabled && c->gameObject().activeInHierarchy()) return c;
    }
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    w->forEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        if (auto* c = o.getComponent<Camera>(); c && c->enabled) {
            if (!first) first = c;
            if (o.tag == "MainCamera") tagged = c;
        }
    });
    Camera* found = tagged ? tagged : first;
    gMainCamera = {w->serial(), Ref<Camera>(found)};
    return found;
}

const Screen& Camera::screen() const { return gameObject().world().screen(); }

namespace {
// The letterboxed view in Input's pixels (bottom-left origin); it is centred, so the flip of
// y leaves it where it is.
Rect viewArea(const Screen& s) { return CanvasMapping::forScreen(s.width, s.height).area(); }
}  // namespace

// Follows the canvas shape, not the screen's: a height of 10 gives 10 * 1080 / 1920 = 5.625.
float Camera::worldWidth() const {
    const Screen& s = screen();
    return s.width > 0 && s.height > 0 ? worldHeight() * kCanvasWidth / kCanvasHeight : 0;
}

Vec3 Camera::viewportToWorld(Vec2 v) const {
    Vec3 c = gameObject().position();
    return {c.x + (v.x - 0.5f) * worldWidth(), c.y + (v.y - 0.5f) * worldHeight(), 0};
}

Vec2 Camera::worldToViewport(Vec3 world) const {
    Vec3 c = gameObject().position();
    float w = worldWidth(), h = worldHeight();
    return {w > 0 ? (world.x - c.x) / w + 0.5f : 0.5f, h > 0 ? (world.y - c.y) / h + 0.5f : 0.5f};
}

Vec3 Camera::screenToWorld(Vec2 pixel) const {
    Rect a = viewArea(screen());
    Vec2 size = a.size();
    if (size.x <= 0 || size.y <= 0) return viewportToWorld({0.5f, 0.5f});
    // On a 1920 x 1080 screen the area is 607.5 wide from x = 656.25, so pixel x 960 gives 0.5 and
    // pixel 0 about -1.08, out in the left bar.
    return viewportToWorld({(pixel.x - a.min.x) / size.x, (pixel.y - a.min.y) / size.y});
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Rect a = viewArea(screen());
    Vec2 v = worldToViewport(world);
    return {a.min.x + v.x * a.size().x, a.min.y + v.y * a.size().y};
}

Rect Camera::worldRect() const {
    Vec3 a = viewportToWorld({0, 0}), b = viewportToWorld({1, 1});
    return {{a.x, a.y}, {b.x, b.y}};
}

}  // namespace engine
