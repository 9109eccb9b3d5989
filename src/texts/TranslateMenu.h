#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Widgets.h"
#include "settings/Settings.h"
#include "texts/Language.h"
#include "texts/PolicyPages.h"

namespace checkers {

class Device;

// Where the copy of the game that came first runs: another program on this computer, or another tab
// of the same browser.
enum class OtherCopy { Program, BrowserTab };

// What a second copy of the game says, in the device's language: a program before it ends, a tab
// while it waits for the other tab to close.
std::string_view AlreadyRunningText(const Device& device, OtherCopy other = OtherCopy::Program);
// The word on the control that closes that notice.
std::string_view NoticeCloseText(const Device& device);

// The name of one of the rules the menu offers (a Settings::Variant value; Custom for any other) and
// the line that says what sets it apart.
struct VariantWords {
    std::string_view name;
    std::string_view description;
};
VariantWords VariantText(Language language, Settings::Variant variant);

// Writes the menu scene's labels (menu, consent, reward and settings panels, the shop's purchase
// panel, the privacy policy) in the device's language when the menu scene starts.
class TranslateMenu : public Component<TranslateMenu> {
  public:
    Ref<Text> _rules;
    Ref<Text> _mustKill;
    Ref<Text> _canKillBackwards;
    Ref<Text> _flyking;
    Ref<Text> _topPlayer;
    Ref<Text> _bottomPlayer;
    Ref<Text> _pieces;
    Ref<Text> _board;
    Ref<Text> _play;
    Ref<Text> _buythisitem;
    Ref<Text> _yesBuy;
    Ref<Text> _noBuy;
    Ref<Text> _needcoins;
    Ref<Text> _yesCoin;
    Ref<Text> _noCoin;
    Ref<Text> _welcome;
    Ref<Text> _fulltext;
    Ref<Text> _readourpolicy;
    Ref<Text> _nothankyou;
    Ref<Text> _yesiagree;
    Ref<Text> _moregames;
    Ref<Text> _back;
    Ref<Text> _updateConsent;
    Ref<Text> _back2;
    Ref<Text> _storageNotice;
    // The privacy policy's pages, in the same language.
    Ref<PolicyPages> _policy;
    // The name of each computer level under its choice for Top and for Bottom.
    Ref<Text> _masterTop;
    Ref<Text> _masterBottom;
    Ref<Text> _easyTop;
    Ref<Text> _normalTop;
    Ref<Text> _hardTop;
    Ref<Text> _easyBottom;
    Ref<Text> _normalBottom;
    Ref<Text> _hardBottom;
    // The settings panel's table of matches against the computer: its heading, rows and columns.
    Ref<Text> _statistics;
    Ref<Text> _easy;
    Ref<Text> _normal;
    Ref<Text> _hard;
    Ref<Text> _masterLevel;
    Ref<Text> _won;
    Ref<Text> _lost;
    Ref<Text> _drawn;
    // The control that goes on with a saved match.
    Ref<Text> _resumeMatch;
    // The heading of the shop opened by the bag.
    Ref<Text> _shopTitle;
    // The question before play starts a new match over a saved one, and its answers.
    Ref<Text> _newMatchQuestion;
    Ref<Text> _newMatchContinue;
    Ref<Text> _newMatchCancel;
    // The panel where the rules are chosen: its heading, and each choice's name and description in
    // Settings::Variant order.
    Ref<Text> _variantsTitle;
    std::array<Ref<Text>, Settings::kVariants> _variantNames;
    std::array<Ref<Text>, Settings::kVariants> _variantDescriptions;

  protected:
    void OnStart() override;

  private:
    void English();
    void Spanish();
    void Portuguese();
    void CAPS();
};

}  // namespace checkers
