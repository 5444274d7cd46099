/*
 * Records the screen edges, then shifts the main camera sideways on request; the step methods do
 * not check the limit, which update enforces afterwards.
 */
#include "run/camera_controll.h"

#include "platform/camera.h"
#include "platform/world.h"

using namespace engine;

void CameraControll::awake() {
    instance = this;
    Camera* cam = Camera::main();
    if (!cam) return;
    // Samples the middle of each edge: (0.5, 1) is the top centre, whose world y is the top.
    // Without a camera the defaults stay.
    cameraEdges.x = cam->viewportToWorld({0.5f, 1}).y;
    cameraEdges.y = cam->viewportToWorld({1, 0.5f}).x;
    cameraEdges.z = cam->viewportToWorld({0.5f, 0}).y;
    cameraEdges.w = cam->viewportToWorld({0, 0.5f}).x;
}

void CameraControll::onDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
GameObject* mainCameraObject() {
    Camera* cam = Camera::main();
    return cam ? &cam->gameObject() : nullptr;
}
}  // namespace

void CameraControll::MoveLeft() {
    if (GameObject* c = mainCameraObject()) {
        Vec3 p = c->position();
        c->setPosition({p.x - kSwayStep, p.y, -10});
    }
}

void CameraControll::Moveright() {
    if (GameObject* c = mainCameraObject()) {
        Vec3 p = c->position();
        c->setPosition({p.x + kSwayStep, p.y, -10});
    }
}

void CameraControll::ResetPOS() {
    // moveTowards stops at the target, so the return cannot overshoot the centre.
    if (GameObject* c = mainCameraObject()) c->setPosition(moveTowards(c->position(), Vec3{0, 0, -10}, kSwayStep));
}

void CameraControll::update() {
    GameObject* c = mainCameraObject();
    if (!c) return;
    Vec3 p = c->position();
    // A step from 0.48 to 0.53 is brought back to 0.5 here.
    if (p.x <= -kSwayLimit) c->setPosition({-kSwayLimit, p.y, -10});
    else if (p.x >= kSwayLimit) c->setPosition({kSwayLimit, p.y, -10});
}
