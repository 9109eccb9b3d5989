#pragma once

// Gives a few objects one placement for a tall screen and another for a wide one, and switches between
// them when the screen turns. Everything inside those objects is anchored to them, so it follows.

#include <optional>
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

    // True when the screen is wider than tall.
    bool Landscape() const;

  protected:
    void OnCreate() override { Apply(); }
    void OnFixedStep() override;

  private:
    void Apply();
    std::optional<bool> applied_;
};

}  // namespace checkers
