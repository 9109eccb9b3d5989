#include "match/MatchStatistics.h"

#include "settings/PreferenceKeys.h"

namespace checkers {

namespace {

struct LevelKeys {
    PreferenceKey won;
    PreferenceKey lost;
    PreferenceKey drawn;
};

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

void Increment(PreferenceStore& prefs, const PreferenceKey& key) {
    prefs.SetInt(key.name, prefs.GetInt(key.name, key.fallback) + 1);
}

}  // namespace

std::optional<Settings::PlayerCode> PlayerOf(Settings::CurrentTurn side) {
    const bool top = side == Settings::CurrentTurn::PlayerTop;
    if ((top ? Settings::_PlayerTop : Settings::_PlayerBottom) == Settings::WhoIsPlaying::Human)
        return Settings::PlayerCode::Human;
    const std::int32_t depth = top ? Settings::_topDifficulty : Settings::_bottomDifficulty;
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

void CountMatch(PreferenceStore& prefs, std::optional<Settings::CurrentTurn> winner) {
    const std::optional<Settings::PlayerCode> bottom = PlayerOf(Settings::CurrentTurn::PlayerBottom);
    const std::optional<Settings::PlayerCode> top = PlayerOf(Settings::CurrentTurn::PlayerTop);
    const bool personBottom = bottom == Settings::PlayerCode::Human;
    const bool personTop = top == Settings::PlayerCode::Human;
    if (personBottom == personTop)
        return;
    const std::optional<LevelKeys> keys = KeysOf(personBottom ? top.value_or(Settings::PlayerCode::Human)
                                                              : bottom.value_or(Settings::PlayerCode::Human));
    if (!keys)
        return;
    const Settings::CurrentTurn person =
        personBottom ? Settings::CurrentTurn::PlayerBottom : Settings::CurrentTurn::PlayerTop;
    if (!winner)
        Increment(prefs, keys->drawn);
    else
        Increment(prefs, *winner == person ? keys->won : keys->lost);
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
