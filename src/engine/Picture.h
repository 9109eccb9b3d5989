#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace checkers {

// A cheap, shared handle to an RGBA image with a name. Copies share the image; two pictures are equal
// only when they are the same image, which is how the game tells one theme's pictures from another's.
// A default-made picture is empty ("no picture").
class Picture {
  public:
    using Drawing = std::function<std::vector<std::uint8_t>()>;

    constexpr Picture() = default;

    // `rgba` holds width * height * 4 bytes, row by row from the top; a picture may also be a bare name
    // with no pixels (0 x 0), which the desktop front end can resolve to an asset of that name. A buffer
    // whose size does not match width and height keeps the name and drops the pixels (0 x 0).
    static Picture Make(std::string name, int width = 0, int height = 0, std::vector<std::uint8_t> rgba = {});
    // A picture whose pixels are drawn the first time anyone asks for them (on whichever thread asks
    // first; the others wait for that one drawing), so a screen pays only for the pictures it shows.
    // Its size is known before. A drawing that gives the wrong number of bytes leaves it with no pixels.
    static Picture Later(std::string name, int width, int height, Drawing draw);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Picture& other) const { return data_ == other.data_; }

    // Empty name, 0 x 0 and no pixels for an empty picture.
    const std::string& name() const;
    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    // Draws the pixels first if they are still to be drawn.
    std::span<const std::uint8_t> pixels() const;
    // True once the pixels are there to be read without drawing (always, for a made picture).
    bool ready() const;
    // The same for every copy of one picture and different for every other: a key that never draws.
    const void* identity() const { return data_.get(); }

  private:
    struct Data {
        std::string name;
        int width = 0;
        int height = 0;
        mutable std::vector<std::uint8_t> rgba;
        mutable Drawing draw;  // still to run; empty once the pixels are there
        mutable std::once_flag drawn;
        mutable std::atomic<bool> ready{true};
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace checkers
