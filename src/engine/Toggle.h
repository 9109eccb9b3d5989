#pragma once

#include <functional>

#include "engine/Component.h"

namespace checkers {

class ToggleGroup;

// An on/off control. Its handler runs whenever the state changes, by a tap or from code, before the
// change returns; setting the state it already has runs nothing.
class Toggle : public Component<Toggle> {
  public:
    std::function<void(Toggle&)> onValueChanged;
    // When false a tap does nothing; code can still set the state.
    bool interactable = true;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // For a layout giving the starting state: no handler runs and the group is not consulted.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    // The group this toggle belongs to: the ToggleGroup of its parent object, if any.
    ToggleGroup* group() const;

  protected:
    bool TakesTaps() const override { return true; }
    void OnTap() override;

  private:
    bool isOn_ = false;
};

// Makes the toggles on its object's direct children one-of-many: switching one on switches the others
// off first (their handlers run, then the new one's). A tap on the toggle that is on does nothing; code
// may still switch it off.
class ToggleGroup : public Component<ToggleGroup> {};

}  // namespace checkers
