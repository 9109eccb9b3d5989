/*
 * Checks the screen size on each fixed step and, when it has changed, gives the live targets their
 * rectangles again before onResize runs.
 */
#include "ui/OrientationLayout.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace checkers {

bool OrientationLayout::Landscape() const {
    // A square screen, say 800 by 800, counts as portrait.
    const Vec2 size = engine().screenSize();
    return size.x > size.y;
}

void OrientationLayout::OnFixedStep() {
    if (engine().screenSize() == applied_)
        return;
    Apply();
    if (onResize)
        onResize();
}

void OrientationLayout::Apply() {
    applied_ = engine().screenSize();
    const bool landscape = Landscape();
    for (const Placement& p : placements) {
        if (GameObject* target = p.target.get())
            target->SetLayout(landscape ? p.landscape : p.portrait);
    }
}

}  // namespace checkers
