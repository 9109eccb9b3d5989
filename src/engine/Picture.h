#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace checkers {

// A cheap, shared handle to an RGBA image with a name. Copies share the image; two pictures are equal
// only when they are the same image, which is how the game tells one theme's pictures from another's.
// A default-made picture is empty ("no picture").
class Picture {
  public:
    constexpr Picture() = default;

    // `rgba` holds width * height * 4 bytes, row by row from the top; a picture may also be a bare name
    // with no pixels (0 x 0), which the desktop front end can resolve to an asset of that name. A buffer
    // whose size does not match width and height keeps the name and drops the pixels (0 x 0).
    static Picture Make(std::string name, int width = 0, int height = 0, std::vector<std::uint8_t> rgba = {});

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Picture& other) const { return data_ == other.data_; }

    // Empty name, 0 x 0 and no pixels for an empty picture.
    const std::string& name() const;
    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    std::span<const std::uint8_t> pixels() const;

  private:
    struct Data {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace checkers
