#include "engine/Picture.h"

#include <utility>

namespace checkers {

Picture Picture::Make(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    // A pixel buffer that does not match the size would be read past its end when drawn: keep the
    // name and drop the pixels instead.
    const bool sized = width > 0 && height > 0 &&
                       rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    Picture p;
    if (sized) {
        p.data_ = std::make_shared<const Data>(Data{std::move(name), width, height, std::move(rgba)});
    } else {
        p.data_ = std::make_shared<const Data>(Data{std::move(name), 0, 0, {}});
    }
    return p;
}

const std::string& Picture::name() const {
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

std::span<const std::uint8_t> Picture::pixels() const {
    if (!data_)
        return {};
    return data_->rgba;
}

}  // namespace checkers
