/*
 * Keeps a count of wins, losses and draws for each computer level in the preference store, seen
 * from the one person in the match. CountMatch finds that person's side, looks up the level on the
 * other side, turns it into three preference keys and raises one of them by one; StatisticsOf
 * reads the same three keys back. Who plays and at what depth is read from the statics of Settings
 * during the call, so a match has to be counted before they change.
 */
#include "match/MatchStatistics.h"

#include <limits>

#include "settings/PreferenceKeys.h"

namespace checkers {

namespace {

struct LevelKeys {
    PreferenceKey won;
    PreferenceKey lost;
    PreferenceKey drawn;
};

// Human has no keys, and the empty answer is what makes the callers skip a side without a level.
std::optional<LevelKeys> KeysOf(Settings::PlayerCode level) {
    switch (level) {
        case Settings::PlayerCode::Easy:
            return LevelKeys{Prefs::WinsEasy, Prefs::LossesEasy, Prefs::DrawsEasy};
        case Settings::PlayerCode::Normal:
            return LevelKeys{Prefs::WinsNormal, Prefs::LossesNormal, Prefs::DrawsNormal};
        case Settings::PlayerCode::Hard:
            return LevelKeys{Prefs::WinsHard, Prefs::LossesHard, Prefs::DrawsHard};
        case Settings::PlayerCode::Master:
            return LevelKeys{Prefs::WinsMaster, Prefs::LossesMaster, Prefs::DrawsMaster};
        case Settings::PlayerCode::Human:
            break;
    }
    return std::nullopt;
}

// A count stops at its largest value, as the coins do, rather than wrapping round to below 0.
void Increment(PreferenceStore& prefs, const PreferenceKey& key) {
    const std::int32_t count = prefs.GetInt(key.name, key.fallback);
    if (count < std::numeric_limits<std::int32_t>::max())
        prefs.SetInt(key.name, count + 1);
}

}  // namespace

std::optional<Settings::PlayerCode> LevelOfDepth(std::int32_t depth) {
    if (depth == Settings::_EASY)
        return Settings::PlayerCode::Easy;
    if (depth == Settings::_NORMAL)
        return Settings::PlayerCode::Normal;
    if (depth == Settings::_HARD)
        return Settings::PlayerCode::Hard;
    if (depth == Settings::_MASTER)
        return Settings::PlayerCode::Master;
    return std::nullopt;
}

std::optional<Settings::PlayerCode> PlayerOf(Settings::CurrentTurn side) {
    const bool top = side == Settings::CurrentTurn::PlayerTop;
    // A person is recognised first, so whatever depth is stored for that side plays no part.
    if ((top ? Settings::_PlayerTop : Settings::_PlayerBottom) == Settings::WhoIsPlaying::Human)
        return Settings::PlayerCode::Human;
    return LevelOfDepth(top ? Settings::_topDifficulty : Settings::_bottomDifficulty);
}

std::optional<Settings::CurrentTurn> LonePersonSide() {
    const bool bottom = Settings::_PlayerBottom == Settings::WhoIsPlaying::Human;
    const bool top = Settings::_PlayerTop == Settings::WhoIsPlaying::Human;
    // Equal flags mean two people or two computers, and neither has a record to keep.
    if (bottom == top)
        return std::nullopt;
    return bottom ? Settings::CurrentTurn::PlayerBottom : Settings::CurrentTurn::PlayerTop;
}

void CountMatch(PreferenceStore& prefs, std::optional<Settings::CurrentTurn> winner) {
    const std::optional<Settings::CurrentTurn> person = LonePersonSide();
    if (!person)
        return;
    const std::optional<Settings::PlayerCode> computer =
        PlayerOf(*person == Settings::CurrentTurn::PlayerBottom ? Settings::CurrentTurn::PlayerTop
                                                                : Settings::CurrentTurn::PlayerBottom);
    // An unknown level becomes Human here, which has no keys, so the one test below leaves such a
    // match uncounted.
    const std::optional<LevelKeys> keys = KeysOf(computer.value_or(Settings::PlayerCode::Human));
    if (!keys)
        return;
    // With the person at the bottom and Hard at the top, a win for PlayerTop raises LossesHard by
    // one.
    if (!winner)
        Increment(prefs, keys->drawn);
    else
        Increment(prefs, *winner == *person ? keys->won : keys->lost);
}

LevelStatistics StatisticsOf(const PreferenceStore& prefs, Settings::PlayerCode level) {
    const std::optional<LevelKeys> keys = KeysOf(level);
    if (!keys)
        return {};
    return {prefs.GetInt(keys->won.name, keys->won.fallback),
            prefs.GetInt(keys->lost.name, keys->lost.fallback),
            prefs.GetInt(keys->drawn.name, keys->drawn.fallback)};
}

}  // namespace checkers
