#pragma once

// Gives a few objects one placement for a tall screen and another for a wide one, and switches between
// them when the screen turns. Everything inside those objects is anchored to them, so it follows.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Handles.h"

namespace checkers {

class OrientationLayout : public Component<OrientationLayout> {
  public:
    struct Placement {
        ObjectRef target;
        RectLayout portrait;
        RectLayout landscape;
    };
    std::vector<Placement> placements;
    // Runs after the placements are put in place again for a screen of a new size (the board sizes its
    // cells from its rectangle); not at creation, when nothing has been sized yet.
    std::function<void()> onResize;

    // True when the screen is wider than tall.
    bool Landscape() const;

  protected:
    // Before any start step, so a start step already sees the final rectangles.
    void OnCreate() override { Apply(); }
    void OnFixedStep() override;

  private:
    void Apply();
    Vec2 applied_{};
};

}  // namespace checkers
