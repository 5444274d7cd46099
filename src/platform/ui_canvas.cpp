/*
 * Walks the objects under a canvas, parent before children, and hands each visible one to a
 * callback with its frame, clip and accumulated tint. Drawing uses that walk to let enabled
 * widgets emit through one shared order counter, and notes the focused object's box on the way so
 * that the ring goes out last. UiFocus finds its candidates with the same walk, so a change to
 * culling or order here alters navigation as well as the picture.
 */
#include "platform/ui_canvas.h"

#include "platform/ui_system.h"
#include "platform/world.h"

namespace engine {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    // Disjoint inputs give an inverted rectangle: x spans 0..10 and 20..30 yield min 20 and max
    // 10.
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

void visitTree(const UiNode& node, const std::function<void(const UiNode&)>& visit) {
    visit(node);
    std::optional<Rect> clip;
    forEachEnabled<UiWidget>(*node.object, [&](UiWidget& w) {
        if (auto c = w.childClip(node)) clip = clip ? intersect(*clip, *c) : *c;
    });
    Rect childClip = clip ? intersect(node.clip, *clip) : node.clip;
    // Once an ancestor clips, every deeper level stays clipped, so culling also works below
    // children that set no clip themselves.
    bool childClipped = node.clipped || clip.has_value();
    for (GameObject* child : node.object->children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        UiNode c;
        c.object = child;
        c.frame = UiRect::childFrame(node.frame, *child);
        // Culling: only boxes of their own can be wholly outside; the rest fill their parent.
        if (childClipped && child->getComponent<UiRect>() && !c.frame.rect().overlaps(childClip)) continue;
        c.clip = childClip;
        c.clipped = childClipped;
        c.tint = node.tint;
        forEachEnabled<UiWidget>(*child, [&](UiWidget& w) { c.tint = tinted(c.tint, w.subtreeTint()); });
        visitTree(c, visit);
    }
}

}  // namespace

void UiCanvas::traverse(const std::function<void(const UiNode&)>& visit) const {
    GameObject& root = gameObject();
    if (!root.activeInHierarchy()) return;
    UiNode node;
    node.object = &root;
    node.frame = UiFrame::canvas();
    // Generous: letterbox bars lie outside the canvas but nothing there should be culled by it.
    node.clip = {{-1e9f, -1e9f}, {1e9f, 1e9f}};
    // visitTree tints only children, so the root's own tint has to be folded in before the walk
    // starts.
    forEachEnabled<UiWidget>(root, [&](UiWidget& w) { node.tint = tinted(node.tint, w.subtreeTint()); });
    visitTree(node, visit);
}

void UiCanvas::draw(DrawList& out) const {
    if (!enabled) return;
    UiDrawContext ctx{out.ui, sortingLayer, 0};
    World& world = gameObject().world();
    const UiSystem* ui = world.system<UiSystem>();
    const GameObject* focused = ui && ui->focus().ringShown() ? ui->focus().focusedObject() : nullptr;
    std::optional<Rect> focusedBox;
    traverse([&](const UiNode& node) {
        forEachEnabled<UiWidget>(*node.object, [&](UiWidget& w) { w.emit(ctx, node); });
        if (node.object == focused) focusedBox = node.frame.rect();
    });
    // Over the whole canvas: whatever covered the focused element would have taken the focus.
    if (focusedBox) UiFocus::emitHighlight(ctx, *focusedBox, world.time().realTime);
}

}  // namespace engine
