// Rectangles, the drawing traversal and taps: the one hit test shared by tests and the window.

#include <algorithm>

#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Widgets.h"

namespace checkers {

namespace {

// The rectangle of a child that is `index`-th of `count` active children of `parent`.
Rect PlaceChild(const GameObject& parent, const Rect& parentRect, const GameObject& child, int index,
                int count) {
    if (const GridLayout* grid = parent.GetComponent<GridLayout>(); grid != nullptr) {
        return grid->CellRect(parentRect, index, count);
    }
    return child.layout().Resolve(parentRect);
}

void Visit(const GameObject& object, const Rect& rect, const Engine::DrawVisitor& visit) {
    visit(object, rect);
    // A copy of the child list, so a visitor that makes or destroys objects cannot upset the walk.
    const auto children = object.children();
    const int count = static_cast<int>(
        std::count_if(children.begin(), children.end(), [](const GameObject* c) { return c->activeSelf(); }));
    int index = 0;
    for (const GameObject* child : children) {
        if (!child->activeSelf())
            continue;
        const Rect childRect = PlaceChild(object, rect, *child, index++, count);
        if (child->alive())
            Visit(*child, childRect, visit);
    }
}

}  // namespace

Rect GameObject::ScreenRect() const {
    if (parent_ == nullptr) {
        const Vec2 screen = engine_.screenSize();
        return layout_.Resolve({0.0f, 0.0f, screen.x, screen.y});
    }
    // Counted as if this object were on: an inactive one gets the cell it would take when shown.
    int index = 0;
    int count = 0;
    for (const GameObject* sibling : parent_->children_) {
        if (sibling == this)
            index = count;
        if (sibling->active_ || sibling == this)
            ++count;
    }
    return PlaceChild(*parent_, parent_->ScreenRect(), *this, index, count);
}

std::vector<GameObject*> Engine::DrawnRoots() const {
    std::vector<GameObject*> roots = Roots();
    std::stable_sort(roots.begin(), roots.end(),
                     [](const GameObject* a, const GameObject* b) { return a->drawLayer_ < b->drawLayer_; });
    return roots;
}

void Engine::ForEachDrawn(const DrawVisitor& visit) const {
    const Rect screen{0.0f, 0.0f, screenSize_.x, screenSize_.y};
    // Taken first: a visitor that makes or destroys objects cannot upset the walk.
    for (const GameObject* root : DrawnRoots()) {
        if (root->alive() && root->active_)
            Visit(*root, root->layout_.Resolve(screen), visit);
    }
}

GameObject* Engine::HitTest(Vec2 point) const {
    const GameObject* hit = nullptr;
    ForEachDrawn([&](const GameObject& o, const Rect& rect) {
        if (o.TakesTaps() && rect.Contains(point))
            hit = &o;
    });
    return const_cast<GameObject*>(hit);
}

bool Engine::TapAt(Vec2 point) {
    RunPending();
    GameObject* hit = HitTest(point);
    if (hit == nullptr)
        return false;
    std::vector<std::shared_ptr<detail::Anchor<ComponentBase>>> receivers;
    for (const auto& c : hit->components_) {
        if (c->alive() && c->TakesTaps())
            receivers.push_back(c->anchor_);
    }
    RunOperation([&] {
        for (const auto& anchor : receivers) {
            if (anchor->target != nullptr)
                anchor->target->OnTap();
        }
    });
    FreeDestroyed();
    return true;
}

}  // namespace checkers
