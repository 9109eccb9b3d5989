/*
 * Keeps the icon and the master volume in line with the stored sound choice, at start and after
 * each press.
 */
#include "menu/SoundManager.h"

#include "engine/Engine.h"
#include "settings/PreferenceKeys.h"

namespace checkers {

void SoundManager::OnStart() {
    Apply(platform().prefs.GetInt(Prefs::Sound.name, Prefs::Sound.fallback) == 1);
}

void SoundManager::ChangeSound() {
    PreferenceStore& prefs = platform().prefs;
    // Any stored value but 1 counts as off, so a press then stores 1.
    if (prefs.GetInt(Prefs::Sound.name, Prefs::Sound.fallback) == 1) {
        prefs.SetInt(Prefs::Sound.name, 0);
        Apply(false);
    } else {
        prefs.SetInt(Prefs::Sound.name, 1);
        Apply(true);
    }
}

void SoundManager::Apply(bool on) {
    if (Image* icon = _soundImg.get())
        icon->picture = on ? _soundOn : _soundOff;
    engine().SetMasterVolume(on ? 1.0f : 0.0f);
}

}  // namespace checkers
