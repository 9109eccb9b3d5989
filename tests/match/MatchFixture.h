#pragma once

// A match scene on fake device services, driven by taps and the engine clock, with helpers that read
// the tile grid as text and set up positions the way the board does.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fakes.h"
#include "art/Art.h"
#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/Widgets.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/Piece.h"
#include "match/Tile.h"
#include "rules/BoardTemplate.h"
#include "scenes/Scenes.h"
#include "settings/Settings.h"
#include "ui/UIManagerGame.h"

namespace checkers::testing {

using Turn = Settings::CurrentTurn;
using Who = Settings::WhoIsPlaying;
// Eight rows of eight: x light square, . free, b/t a Bottom/Top man, B/T a king, h Highlight, k
// HighlightKill.
using Position = std::array<std::string, 8>;

// Checked look-ups: a missing part fails the test with an exception instead of crashing it.
template <class T>
T& Deref(T* p) {
    if (p == nullptr)
        throw std::runtime_error("missing object or component");
    return *p;
}
template <class T>
T& Deref(const Ref<T>& r) {
    return Deref(r.get());
}

inline char SquareChar(const Tile& tile) {
    switch (tile.status) {
        case Tile::Status::Unused:
            return 'x';
        case Tile::Status::Free:
            return '.';
        case Tile::Status::Highlight:
            return 'h';
        case Tile::Status::HighlightKill:
            return 'k';
        case Tile::Status::PieceBottom:
        case Tile::Status::PieceTop: {
            const GameObject* first = tile.object().child(0);
            const Piece* piece = first != nullptr ? first->GetComponent<Piece>() : nullptr;
            const bool king = piece != nullptr && piece->isKing;
            if (tile.status == Tile::Status::PieceBottom)
                return king ? 'B' : 'b';
            return king ? 'T' : 't';
        }
        case Tile::Status::Died:
            return 'd';
    }
    return '?';
}

class MatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameStatics();
        RegisterScenes(engine);
        Settings::_blackTileColor = Settings::_blackTheme1;
        Settings::_normalColor = Settings::_blackTheme1;
        Settings::_whiteTileColor = Settings::_whiteTheme1;
        Settings::_topPiece = art::Piece(1, art::PieceKind::TopMan);
        Settings::_topKing = art::Piece(1, art::PieceKind::TopKing);
        Settings::_bottomPiece = art::Piece(1, art::PieceKind::BottomMan);
        Settings::_bottomKing = art::Piece(1, art::PieceKind::BottomKing);
        Settings::_PlayerBottom = Who::Human;
        Settings::_PlayerTop = Who::Human;
        // The wallet comes with the menu scene and outlives it.
        engine.CreateObject("wallet").AddComponent<CoinManager>();
    }
    void TearDown() override { ResetGameStatics(); }

    // A match, as the menu's play control starts one.
    void StartMatch() {
        Settings::_CurrentTurn = Turn::PlayerBottom;
        engine.LoadScene(1);
        engine.RunPending();
    }

    static Tile& TileAt(int i, int j) {
        Tile* tile = Board::TileAt(i, j);
        if (tile == nullptr)
            throw std::runtime_error("no square " + std::to_string(i) + "," + std::to_string(j));
        return *tile;
    }
    static MyGameManager& Game() {
        MyGameManager* game = MyGameManager::instance.get();
        if (game == nullptr)
            throw std::runtime_error("no match controller");
        return *game;
    }
    static UIManagerGame& Screen() {
        UIManagerGame* screen = UIManagerGame::instance.get();
        if (screen == nullptr)
            throw std::runtime_error("no match screen");
        return *screen;
    }
    // The piece on [i, j]; the test fails when there is none.
    static Piece& PieceOn(int i, int j) { return Deref(PieceAt(i, j)); }
    static Color ColorAt(int i, int j) { return Deref(TileAt(i, j).object().GetComponent<Image>()).color; }
    static Picture PictureOf(const Piece& piece) {
        return Deref(piece.object().GetComponent<Image>()).picture;
    }
    static Piece* PieceAt(int i, int j) {
        const GameObject* first = TileAt(i, j).object().child(0);
        return first != nullptr ? first->GetComponent<Piece>() : nullptr;
    }

    static Position BoardText() {
        Position rows;
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                rows[i - 1] += SquareChar(TileAt(i, j));
        return rows;
    }

    // Taps as a finger would: through the hit test, so whatever lies above takes the tap.
    bool TapPiece(int i, int j) {
        const Piece* piece = PieceAt(i, j);
        return piece != nullptr && driver.Tap(piece->object());
    }
    bool TapSquare(int i, int j) { return driver.Tap(TileAt(i, j).object()); }
    bool TapNamed(const std::string& name) {
        GameObject* object = engine.FindObject(name);
        while (object != nullptr && !object->TakesTaps())
            object = object->parent();
        return object != nullptr && driver.Tap(*object);
    }
    // Two taps: the piece, then its destination.
    void Move(int fromI, int fromJ, int toI, int toJ) {
        ASSERT_TRUE(TapPiece(fromI, fromJ)) << fromI << "," << fromJ;
        ASSERT_TRUE(TapSquare(toI, toJ)) << toI << "," << toJ;
    }

    // Clears the board and places pieces as the board's set-up does (copies of the piece templates
    // under the squares), then lets their start steps run. `toMove` is the side to move; the turn
    // change that handed it the move is made, so mandatory capture and the hint are worked out.
    void Place(const Position& rows, Turn toMove) {
        BoardGrid grid = BoardTemplate::ClearBoard();
        const std::string values = "bBtT";
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1; j <= 8; ++j) {
                const char c = rows[i - 1][j - 1];
                if ((i + j) % 2 == 1)
                    grid[i][j] = 0;
                if (const auto at = values.find(c); at != std::string::npos)
                    grid[i][j] = at == 0 ? 1 : at == 1 ? 3 : at == 2 ? 2 : 4;
            }
        }
        Game().SetUpPosition(grid, static_cast<Side>(toMove));
        engine.RunPending();
    }

    // Every square's status agrees with what stands on it: a piece of that side alone on an occupied
    // square, nothing on any other.
    static void ExpectStatusesMatchPieces() {
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1; j <= 8; ++j) {
                const Tile& tile = TileAt(i, j);
                const GameObject& square = tile.object();
                const bool dark = (i + j) % 2 == 1;
                const char* tag = tile.status == Tile::Status::PieceBottom ? Piece::kBottomTag
                                  : tile.status == Tile::Status::PieceTop  ? Piece::kTopTag
                                                                           : nullptr;
                const bool agrees =
                    tag != nullptr
                        ? dark && square.childCount() == 1 && Deref(square.child(0)).tag() == tag
                        : square.childCount() == 0 && dark == (tile.status != Tile::Status::Unused);
                if (!agrees) {
                    ADD_FAILURE() << "square " << i << "," << j << " has status "
                                  << static_cast<int>(tile.status) << " and " << square.childCount()
                                  << " children";
                    return;
                }
            }
        }
    }

    int LiveCount(const char* tag) const { return static_cast<int>(engine.FindObjectsWithTag(tag).size()); }

    FakePlatform fakes;
    Engine engine{fakes.platform};
    HeadlessDriver driver{engine};
};

// An empty board with the given pieces or marks, each as {row, column, letter}.
struct Put {
    int i;
    int j;
    char c;
};
inline Position With(std::initializer_list<Put> puts, Position rows = {}) {
    if (rows[0].empty()) {
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                rows[i - 1] += (i + j) % 2 == 0 ? 'x' : '.';
    }
    for (const Put& p : puts)
        rows[p.i - 1][p.j - 1] = p.c;
    return rows;
}

// The rule switches for one test, all given.
inline void Rules(Settings::ModeKillGame mode, Settings::CanKillBackwards back,
                  Settings::CanKingMoveMultipleTiles fly) {
    Settings::_ModeKillGame = mode;
    Settings::_CanKillBackwards = back;
    Settings::_CanKingMoveMultipleTiles = fly;
}

inline std::string Rows(const Position& rows) {
    std::string out;
    for (const auto& r : rows)
        out += r + "\n";
    return out;
}

}  // namespace checkers::testing
