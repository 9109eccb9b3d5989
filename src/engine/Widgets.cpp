#include "engine/Widgets.h"

#include <algorithm>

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

}  // namespace checkers
