#include "engine/Picture.h"

#include <utility>

namespace checkers {

namespace {

bool Fits(int width, int height, std::size_t bytes) {
    return width > 0 && height > 0 &&
           bytes == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

Picture Picture::Make(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    // A pixel buffer that does not match the size would be read past its end when drawn: keep the
    // name and drop the pixels instead.
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    if (Fits(width, height, rgba.size())) {
        data->width = width;
        data->height = height;
        data->rgba = std::move(rgba);
    }
    Picture p;
    p.data_ = std::move(data);
    return p;
}

Picture Picture::Later(std::string name, int width, int height, Drawing draw) {
    if (!draw || width <= 0 || height <= 0)
        return Make(std::move(name));
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->width = width;
    data->height = height;
    data->draw = std::move(draw);
    data->ready = false;
    Picture p;
    p.data_ = std::move(data);
    return p;
}

const std::string& Picture::name() const {
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

std::span<const std::uint8_t> Picture::pixels() const {
    if (!data_)
        return {};
    if (!data_->ready.load(std::memory_order_acquire)) {
        const Data& d = *data_;
        std::call_once(d.drawn, [&d] {
            std::vector<std::uint8_t> rgba = d.draw();
            // A drawing of the wrong size is not read past its end: the picture shows nothing.
            if (Fits(d.width, d.height, rgba.size()))
                d.rgba = std::move(rgba);
            d.draw = nullptr;
            d.ready.store(true, std::memory_order_release);
        });
    }
    return data_->rgba;
}

bool Picture::ready() const {
    return !data_ || data_->ready.load(std::memory_order_acquire);
}

}  // namespace checkers
