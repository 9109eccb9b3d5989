#pragma once

// The sound switch: a button whose icon shows the stored choice under "SOUND". Muting goes through the
// engine's master volume only, so it reaches every sound of every scene and touches no source.

#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Widgets.h"

namespace checkers {

class SoundManager : public Component<SoundManager> {
  public:
    Ref<Image> _soundImg;  // the button's icon
    Picture _soundOn;
    Picture _soundOff;

    // Flips the stored choice (the store, not the current volume, decides) and applies it.
    void ChangeSound();

  protected:
    // Applies the stored choice.
    void OnStart() override;

  private:
    void Apply(bool on);
};

}  // namespace checkers
