#include "frontend/ScreenReading.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_set>
#include <utility>

#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "frontend/KeyFocus.h"
#include "platform/Platform.h"
#include "texts/Language.h"
#include "texts/ReaderTexts.h"

namespace checkers {
namespace {

bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

// "sound-on" and "_moveListClose" as words: "Sound on", "Move list close".
std::string Spoken(const std::string& name) {
    std::string words;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(name[k]);
        if (c == '_' || c == '-' || c == ' ') {
            if (!words.empty() && words.back() != ' ')
                words += ' ';
            continue;
        }
        const unsigned char before = k > 0 ? static_cast<unsigned char>(name[k - 1]) : ' ';
        const bool startsWord =
            (std::isupper(c) && !std::isupper(before)) || (std::isdigit(c) && std::isalpha(before));
        if (startsWord && !words.empty() && words.back() != ' ')
            words += ' ';
        words += static_cast<char>(words.empty() ? std::toupper(c) : std::tolower(c));
    }
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

// The texts shown on `object` and under it, in drawing order.
std::string TextsOn(const GameObject& object) {
    std::string words;
    const auto visit = [&](const auto& self, const GameObject& o) -> void {
        if (!o.activeInHierarchy())
            return;
        if (const Text* text = o.GetComponent<Text>(); text != nullptr && !text->text.empty()) {
            words += (words.empty() ? "" : " ") + text->text;
        }
        for (const GameObject* child : o.children())
            self(self, *child);
    };
    visit(visit, object);
    std::replace(words.begin(), words.end(), '\n', ' ');
    return words;
}

// The picture a control shows: its own, else the first one drawn on it (the sound control's icon,
// which turns from on to off, lies on the control).
const Image* PictureOn(const GameObject& object) {
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && !image->picture.name().empty())
        return image;
    for (const GameObject* child : object.children()) {
        if (!child->activeInHierarchy())
            continue;
        if (const Image* image = PictureOn(*child))
            return image;
    }
    return nullptr;
}

// The game's own words for a picture or a control by its name, else the name as words (`spelt`).
std::string NameWords(Language language, const std::string& name, bool& spelt) {
    if (std::string words = ControlWords(language, name); !words.empty())
        return words;
    spelt = true;
    return Spoken(name);
}

// A target's words: what `describe` says, the game's words for the control, the texts on it, its
// picture's words or its name's; `fromPicture` when they are its picture's.
std::string WordsOf(const GameObject& object, const DescribeObject& describe, Language language,
                    bool& fromPicture, bool& spelt) {
    fromPicture = false;
    spelt = false;
    if (std::string words = describe ? describe(object) : std::string(); !words.empty())
        return words;
    if (std::string words = ControlWords(language, object.name()); !words.empty())
        return words;
    if (std::string words = TextsOn(object); !words.empty())
        return words;
    if (const Image* image = PictureOn(object)) {
        fromPicture = true;
        return NameWords(language, image->picture.name(), spelt);
    }
    return NameWords(language, object.name(), spelt);
}

}  // namespace

std::vector<ReadItem> ReadScreen(const Engine& engine, const DescribeObject& describe) {
    // Read as the screen is, so the words follow the game's language as the screen's texts do.
    const Language language = ChooseLanguage(engine.platform().device);
    std::vector<ReadItem> items;
    std::vector<bool> fromPicture;
    // How often each picture's words stand on controls side by side (of one parent).
    std::map<std::pair<const GameObject*, std::string>, int> pictureWords;
    for (const TapTarget& t : TapTargets(engine)) {
        ReadItem item;
        const Toggle* toggle = t.object->GetComponent<Toggle>();
        item.kind = toggle != nullptr ? ReadItem::Kind::Toggle : ReadItem::Kind::Button;
        item.on = toggle != nullptr && toggle->isOn();
        bool picture = false;
        item.words = WordsOf(*t.object, describe, language, picture, item.spelt);
        if (picture)
            ++pictureWords[{t.object->parent(), item.words}];
        fromPicture.push_back(picture);
        item.rect = t.rect;
        item.target = t.object;
        items.push_back(std::move(item));
    }
    // One picture on controls side by side (a lock on each theme for sale) tells them apart by their
    // names.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (fromPicture[k] && pictureWords[{items[k].target->parent(), items[k].words}] > 1) {
            items[k].spelt = false;
            items[k].words = NameWords(language, items[k].target->name(), items[k].spelt);
        }
    }

    // The texts no tap target carries, and that nothing drawn after them and taking taps covers (an
    // open panel's backdrop covers what lies under it).
    struct Drawn {
        const GameObject* object;
        Rect rect;
    };
    std::vector<Drawn> drawn;
    engine.ForEachDrawn([&](const GameObject& o, const Rect& r) { drawn.push_back({&o, r}); });
    std::unordered_set<const GameObject*> targets;
    for (const ReadItem& item : items)
        targets.insert(item.target);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const Text* text = drawn[k].object->GetComponent<Text>();
        if (text == nullptr || text->text.empty() || drawn[k].rect.width <= 0.0f ||
            drawn[k].rect.height <= 0.0f)
            continue;
        bool carried = false;
        for (const GameObject* up = drawn[k].object; up != nullptr && !carried; up = up->parent())
            carried = targets.count(up) != 0;
        if (carried)
            continue;
        const Vec2 centre = drawn[k].rect.Center();
        bool covered = false;
        for (std::size_t later = k + 1; later < drawn.size() && !covered; ++later) {
            covered = drawn[later].object->TakesTaps() && drawn[later].rect.Contains(centre) &&
                      !Within(drawn[k].object, *drawn[later].object);
        }
        if (covered)
            continue;
        ReadItem item;
        item.words = text->text;
        std::replace(item.words.begin(), item.words.end(), '\n', ' ');
        item.rect = drawn[k].rect;
        items.push_back(std::move(item));
    }

    // Reading order. A grid's cells go together, at the grid's place, in the grid's own order.
    const auto place = [](const ReadItem& item) {
        const GameObject* parent = item.target != nullptr ? item.target->parent() : nullptr;
        return parent != nullptr && parent->GetComponent<GridLayout>() != nullptr ? parent->ScreenRect()
                                                                                  : item.rect;
    };
    std::stable_sort(items.begin(), items.end(), [&](const ReadItem& a, const ReadItem& b) {
        const Rect pa = place(a);
        const Rect pb = place(b);
        if (pa.y != pb.y)
            return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return items;
}

}  // namespace checkers
