#include "art/Art.h"

#include <algorithm>
#include <atomic>
#include <functional>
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

// Named on first use and kept for the run: the same name always gives the same picture. A picture is
// only drawn when its pixels are first asked for (Picture::Later), by whoever asks first.
template <class Make>
Picture Named(const std::string& name, Make make) {
    static std::mutex mutex;
    static std::map<std::string, Picture, std::less<>> made;
    std::lock_guard lock(mutex);
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(name, make()).first;
    return it->second;
}

// Every picture the game has, in the order they are drawn ahead: the pieces first (a match needs
// them), then the icons.
std::vector<Picture> Everything() {
    std::vector<Picture> all;
    for (int theme = 1; theme <= 4; ++theme) {
        for (PieceKind kind : kKinds)
            all.push_back(Piece(theme, kind));
    }
    for (const std::string& name : IconNames())
        all.push_back(Icon(name));
    return all;
}

}  // namespace

Picture Piece(int theme, PieceKind kind) {
    const std::string name = "piece" + std::to_string(theme) + "-" + KindName(kind);
    return Named(name, [&] {
        return Picture::Later(name, kPieceSize, kPieceSize, [theme, kind] { return DrawPiece(theme, kind); });
    });
}

Picture Icon(std::string_view name) {
    const std::string key(name);
    // A name with no drawing stays a bare named picture, which the front end shows as its colour alone.
    return Named(key, [&] {
        if (!HasIconDrawing(key))
            return Picture::Make(key);
        return Picture::Later(key, kIconSize, kIconSize, [key] { return DrawIcon(key); });
    });
}

void DrawAllAhead(bool helperThreads) {
    const std::vector<Picture> jobs = Everything();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].pixels();
    };
    const unsigned helpers = helperThreads ? std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1 : 0;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
}

bool DrawOneAhead() {
    for (const Picture& picture : Everything()) {
        if (!picture.ready()) {
            picture.pixels();
            return true;
        }
    }
    return false;
}

int PicturesToDraw() {
    const std::vector<Picture> all = Everything();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const Picture& p) { return !p.ready(); }));
}

}  // namespace checkers::art
