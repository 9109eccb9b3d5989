#include "art/Art.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "art/Drawings.h"

namespace checkers::art {
namespace {

const char* KindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::TopMan:
            return "top-man";
        case PieceKind::TopKing:
            return "top-king";
        case PieceKind::BottomMan:
            return "bottom-man";
        case PieceKind::BottomKing:
            return "bottom-king";
    }
    return "";
}

constexpr PieceKind kKinds[] = {PieceKind::TopMan, PieceKind::TopKing, PieceKind::BottomMan,
                                PieceKind::BottomKing};

// Made on first use and kept for the run: the same name always gives the same picture. The first to
// ask for a picture draws it, outside the lock, so several threads can draw different pictures at
// once; whoever asks meanwhile waits for that one drawing instead of making a second.
template <class Draw>
Picture Named(const std::string& name, Draw draw) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_future<Picture>, std::less<>> made;
    std::promise<Picture> promise;
    std::shared_future<Picture> picture;
    bool mine = false;
    {
        std::lock_guard lock(mutex);
        auto it = made.find(name);
        if (it == made.end()) {
            it = made.emplace(name, promise.get_future().share()).first;
            mine = true;
        }
        picture = it->second;
    }
    if (mine)
        promise.set_value(draw());
    return picture.get();
}

}  // namespace

Picture Piece(int theme, PieceKind kind) {
    const std::string name = "piece" + std::to_string(theme) + "-" + KindName(kind);
    return Named(name, [&] { return DrawPiece(theme, kind, name); });
}

Picture Icon(std::string_view name) {
    const std::string key(name);
    // A name with no drawing stays a bare named picture, which the front end shows as its colour alone.
    return Named(key, [&] { return DrawIcon(key).value_or(Picture::Make(key)); });
}

void DrawAllAhead(bool helperThreads) {
    std::vector<std::function<void()>> jobs;
    for (int theme = 1; theme <= 4; ++theme) {
        for (PieceKind kind : kKinds)
            jobs.emplace_back([theme, kind] { Piece(theme, kind); });
    }
    for (const std::string& name : IconNames())
        jobs.emplace_back([name] { Icon(name); });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i]();
    };
    const unsigned helpers = helperThreads ? std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1 : 0;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
}

}  // namespace checkers::art
