/*
 * Carries out the controls' actions and works out where grid cells and gliding objects appear.
 * Button and Tappable run a copy of their handler, and a Panel is shown or hidden through its
 * object's active flag. For a Glide, At turns the clock into a Look and Apply turns that into a
 * rectangle.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace checkers {

void Button::Click() {
    if (!interactable || !onClick)
        return;
    // A copy, so a handler that rebinds the button does not pull its own code out from under itself.
    auto handler = onClick;
    handler();
}

void Tappable::OnTap() {
    if (!onTap)
        return;
    auto handler = onTap;
    handler(*this);
}

void Panel::Show() {
    object().SetActive(true);
}
void Panel::Hide() {
    object().SetActive(false);
}
bool Panel::shown() const {
    return object().activeSelf();
}

bool SetShown(const Ref<Panel>& panel, bool shown) {
    Panel* p = panel.get();
    if (p == nullptr)
        return false;
    if (shown)
        p->Show();
    else
        p->Hide();
    return true;
}

Rect GridLayout::CellRect(const Rect& area, int index, int count) const {
    const int perLine = std::max(columns, 1);
    const int column = index % perLine;
    const int line = index / perLine;
    float left = area.x;
    float top = area.y;
    if (align == GridAlign::Center) {
        const int usedColumns = std::min(std::max(count, 1), perLine);
        // Rounds up so a part-filled last line counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
        // lines.
        const int lines = (std::max(count, 1) + perLine - 1) / perLine;
        const float blockWidth = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
        const float blockHeight = lines * cellSize.y + (lines - 1) * spacing.y;
        left += (area.width - blockWidth) * 0.5f;
        top += (area.height - blockHeight) * 0.5f;
    }
    return {left + column * (cellSize.x + spacing.x), top + line * (cellSize.y + spacing.y), cellSize.x,
            cellSize.y};
}

void SoundSource::Play() const {
    platform().audio.Play(clip, volume * engine().masterVolume());
}

Glide::Look Glide::At(std::int64_t nowMicros) const {
    Look look;
    const double t = static_cast<double>(nowMicros - startMicros) / 1e6;
    const double length = seconds > 0.0f ? seconds : 0.0;
    // Clamping holds the starting look before startMicros; a zero length counts as arrived, which
    // avoids dividing by zero.
    const double done = length > 0.0 ? std::clamp(t / length, 0.0, 1.0) : 1.0;
    // Eased out: quick off the mark, gentle into the square.
    const float left = static_cast<float>((1.0 - done) * (1.0 - done));
    // The factor is squared, so halfway through only a quarter of the shift is left, while the
    // fade below runs evenly.
    look.offset = {from.x * left, from.y * left};
    look.alpha = 1.0f + (fadeTo - 1.0f) * static_cast<float>(done);
    look.before = before && done < 1.0;
    // Half a sine wave: the scale climbs from 1 to 1.18 midway and is back at 1 when the pop ends.
    if (pop && t >= length && t < length + kPopSeconds)
        look.scale =
            1.0f + 0.18f * static_cast<float>(std::sin(std::numbers::pi * (t - length) / kPopSeconds));
    return look;
}

bool Glide::Moving(std::int64_t nowMicros) const {
    const double t = static_cast<double>(nowMicros - startMicros) / 1e6;
    return t < seconds + (pop ? kPopSeconds : 0.0f);
}

Rect Glide::Apply(const Look& look, const Rect& rect) {
    const float w = rect.width * look.scale;
    const float h = rect.height * look.scale;
    // Half the growth comes off each position, keeping the centre: a width of 100 at scale 1.18
    // starts 9 units further left.
    return {rect.x + look.offset.x - (w - rect.width) * 0.5f,
            rect.y + look.offset.y - (h - rect.height) * 0.5f, w, h};
}

}  // namespace checkers
