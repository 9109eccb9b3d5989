/*
 * Compares the screen's shape with the last applied one at each fixed step, and places the targets
 * again only when the two differ.
 */
#include "menu/OrientationLayout.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace checkers {

bool OrientationLayout::Landscape() const {
    const Vec2 size = engine().screenSize();
    return size.x > size.y;
}

void OrientationLayout::OnFixedStep() {
    // An empty applied_ differs from both true and false.
    if (applied_ != Landscape())
        Apply();
}

void OrientationLayout::Apply() {
    const bool landscape = Landscape();
    for (const Placement& p : placements) {
        if (GameObject* target = p.target.get())
            target->SetLayout(landscape ? p.landscape : p.portrait);
    }
    applied_ = landscape;
}

}  // namespace checkers
