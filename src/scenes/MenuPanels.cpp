// The menu scene's panels: more games, settings with the statistics, consent, the privacy policy, the
// menu's own shop panel, the shop's purchase panel and the reward offer.

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "art/Art.h"
#include "economy/ShopManager.h"
#include "engine/Toggle.h"
#include "menu/UIManagerMenu.h"
#include "scenes/MenuParts.h"
#include "settings/Settings.h"
#include "texts/PolicyPages.h"
#include "texts/TranslateMenu.h"

namespace checkers::menuscene {

using scenes::At;
using scenes::Call;
using scenes::OnChange;
using scenes::SceneBuilder;
using scenes::Span;
using scenes::Strip;

// Builds the menu scene's pop-up panels and hands their parts to the objects that run them.
// BuildPanels calls one builder per panel. A builder gets a dimmed full-screen backdrop with a box
// in it from Modal, hangs its controls in the box, and stores references in UIManagerMenu,
// ShopManager, TranslateMenu or PolicyPages. Modal returns the backdrop's Panel and gives the box
// through its last argument, which has to be filled before a control can be placed. Panels start
// hidden. Handlers written here as lambdas run long after the builders return, so they hold Refs
// and test them at the tap.
Panel& Modal(SceneBuilder& ui, std::string name, std::string boxName, bool tall, GameObject** box) {
    GameObject& o = ui.Node(std::move(name), nullptr, RectLayout::Stretch());
    o.AddComponent<Image>().color = kDim;
    Panel& panel = o.AddComponent<Panel>();
    GameObject& b = ui.Node(std::move(boxName), &o, RectLayout::Stretch());
    b.AddComponent<Image>().color = kBox;
    // The first layout of the pair is for a tall screen, the second for a wide one; `tall` speaks
    // of the box, not the screen. A low box takes 84% of a tall screen's width but half of a wide
    // one's (0.25 to 0.75), so its contents don't drift apart.
    ui.placements.push_back({&b, tall ? Span(0.05f, 0.07f, 0.95f, 0.86f) : Span(0.08f, 0.25f, 0.92f, 0.72f),
                             tall ? Span(0.1f, 0.03f, 0.9f, 0.85f) : Span(0.25f, 0.16f, 0.75f, 0.8f)});
    // Hides the backdrop and with it the box, so whatever the caller adds to the box later stays
    // out of sight until the panel is opened.
    o.SetActive(false);
    *box = &b;
    return panel;
}

namespace {

// The more-games panel: the game's page in the store, and back.
void BuildMoreGamesPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    GameObject* box = nullptr;
    // Modal has to come before the first use of `box`, which is null until then. A null parent is
    // what Modal itself passes for a top-level node, so a control built earlier would not belong
    // to the panel.
    menu._moreGamesPanel = Modal(ui, "_moreGamesPanel", "moreGamesBox", false, &box);
    ui.Control("OpenGame", box, At(0.5f, 0.42f, 300.0f, 300.0f), kLight, Call(menu, &UIManagerMenu::OpenGame),
               art::Icon("game-icon"));
    ui.Control("CloseMoreGames", box, At(0.5f, 0.85f, kFinger, kFinger), kStop,
               Call(menu, &UIManagerMenu::CloseMoreGames), art::Icon("back"));
}

// The settings panel: the person's record against the computer, the consent again, back.
void BuildSettingsPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._settingsPanel = Modal(ui, "_settingsPanel", "settingsBox", false, &box);
    // The person's record against the computer: a heading, then a row per level under the column names.
    texts._statistics = ui.Label("_statistics", box, Span(0.05f, 0.03f, 0.95f, 0.13f), 48.0f, kInk);
    GameObject& table = ui.Node("statisticsTable", box, Span(0.05f, 0.14f, 0.95f, 0.56f));
    // Left edges of the columns as shares of the table's width; a column ends where the next
    // begins and the last at 1. The level names get 0.22, the three counts 0.26 each.
    const float columns[4] = {0.0f, 0.22f, 0.48f, 0.74f};
    // One heading row and four levels. Another level needs this raised along with both arrays
    // below and their loop, or its row would fall outside the table.
    constexpr int kRows = 5;
    auto cell = [&](std::string name, int row, int column) -> Text& {
        const float left = columns[column];
        const float right = column == 3 ? 1.0f : columns[column + 1];
        // The row is cast before dividing, since a whole-number division would give 0 for the rows
        // 0 to 4. The cell at row 2, column 1 spans 0.22 to 0.48 across and 0.4 to 0.6 down.
        return ui.Label(
            std::move(name), &table,
            Span(left, static_cast<float>(row) / kRows, right, static_cast<float>(row + 1) / kRows), 44.0f,
            kInk, column == 0 ? TextAlign::Left : TextAlign::Center);
    };
    // The heading row starts at column 1: the corner above the level names stays empty.
    texts._won = cell("_won", 0, 1);
    texts._lost = cell("_lost", 0, 2);
    texts._drawn = cell("_drawn", 0, 3);
    // Object names, level by level, with the level's own label first and then wins, losses and
    // draws, in the order of the headings above. The rows must stay in step with `levelNames`
    // below.
    const char* levels[4][4] = {{"_easy", "winsEasy", "lossesEasy", "drawsEasy"},
                                {"_normal", "winsNormal", "lossesNormal", "drawsNormal"},
                                {"_hard", "winsHard", "lossesHard", "drawsHard"},
                                {"_masterLevel", "winsMaster", "lossesMaster", "drawsMaster"}};
    // Pointers to members let the loop fill four separately named fields; entry n belongs to row n
    // of `levels`.
    Ref<Text> TranslateMenu::*levelNames[4] = {&TranslateMenu::_easy, &TranslateMenu::_normal,
                                               &TranslateMenu::_hard, &TranslateMenu::_masterLevel};
    // The labels go to TranslateMenu, the counts to the menu. Table positions are shifted by one
    // for the headings and the names: "lossesHard" is levels[2][2], stands in table row 3, column
    // 2, and is kept as _statistics[2][1].
    for (int row = 0; row < 4; ++row) {
        texts.*levelNames[row] = cell(levels[row][0], row + 1, 0);
        for (int column = 1; column <= 3; ++column)
            menu._statistics[row][column - 1] = cell(levels[row][column], row + 1, column);
    }
    Button& update = ui.Control("OpenConsent", box, Strip(0.1f, 0.9f, 0.665f, kFinger), kPlain,
                                Call(menu, &UIManagerMenu::OpenConsent));
    texts._updateConsent = ui.Caption(update, "_updateConsent", 44.0f);
    Button& back = ui.Control("CloseSettings", box, Strip(0.25f, 0.75f, 0.875f, kFinger), kStop,
                              Call(menu, &UIManagerMenu::CloseSettings));
    texts._back = ui.Caption(back, "_back");
}

// The consent panel, answered only: no control closes it without an answer, and its backdrop takes
// stray taps.
void BuildConsentPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._consentPanel = Modal(ui, "_consentPanel", "consentBox", true, &box);
    // Tall: the words, the policy's link under them, the answers at the foot; wide: the link and the
    // answers side by side at the foot, so the words keep the height they need.
    Text& welcome = ui.Label("_welcome", box, {}, 60.0f, kInk);
    texts._welcome = welcome;
    Text& fulltext = scenes::Wrapped(ui.Label("_fulltext", box, {}, 50.0f, kInk, TextAlign::Left));
    texts._fulltext = fulltext;
    // Painted in the box's own colour, so the button blends in and its caption, in kPlain, reads
    // as a link.
    Button& readPolicy = ui.Control("OpenPolicy", box, {}, kBox, Call(menu, &UIManagerMenu::OpenPolicy));
    texts._readourpolicy = scenes::Wrapped(ui.Caption(readPolicy, "_readourpolicy", 50.0f, kPlain));
    // Makes the handler for either answer, with `agreed` fixed when the button is built. The ads
    // manager is looked up at the tap rather than held from build time. The answer is handed over
    // before the panel closes, and the closing doesn't depend on a manager being there.
    auto answer = [menu = Ref<UIManagerMenu>(menu)](bool agreed) {
        return [menu, agreed] {
            if (AdsManager* ads = AdsManager::Instance.get())
                ads->SetupConsent(agreed);
            if (menu)
                menu->CloseConsent();
        };
    };
    Button& refuse = ui.Control("_nothankyou", box, {}, kStop, answer(false));
    texts._nothankyou = scenes::Wrapped(ui.Caption(refuse, "_nothankyou", 50.0f));
    Button& agree = ui.Control("_yesiagree", box, {}, kGo, answer(true));
    texts._yesiagree = scenes::Wrapped(ui.Caption(agree, "_yesiagree", 50.0f));
    ui.placements.push_back(
        {&welcome.object(), Span(0.05f, 0.02f, 0.95f, 0.09f), Span(0.05f, 0.01f, 0.95f, 0.1f)});
    ui.placements.push_back(
        {&fulltext.object(), Span(0.06f, 0.1f, 0.94f, 0.7f), Span(0.04f, 0.11f, 0.96f, 0.79f)});
    // On a wide screen the link and the two answers share the height 0.895 and must not overlap
    // across: 0.02 to 0.42, 0.44 to 0.7, 0.72 to 0.98. On a tall one the link has its own line at
    // 0.755, below the words, which end at 0.7.
    ui.placements.push_back(
        {&readPolicy.object(), Strip(0.1f, 0.9f, 0.755f, kFinger), Strip(0.02f, 0.42f, 0.895f, kFinger)});
    ui.placements.push_back(
        {&refuse.object(), Strip(0.05f, 0.48f, 0.89f, kFinger), Strip(0.44f, 0.7f, 0.895f, kFinger)});
    ui.placements.push_back(
        {&agree.object(), Strip(0.52f, 0.95f, 0.89f, kFinger), Strip(0.72f, 0.98f, 0.895f, kFinger)});
}

// The policy, a page at a time; it opens on its first page again after it was closed.
void BuildPolicyPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._policyPrivacyPanel = Modal(ui, "_policyPrivacyPanel", "policyBox", true, &box);
    // The component sits on the box, and the texts and buttons made below are handed to it one by
    // one. TranslateMenu gets a reference to the component itself, besides the one to the close
    // button's caption.
    PolicyPages& policy = box->AddComponent<PolicyPages>();
    texts._policy = policy;
    // Title and heading have fixed heights from the box's top, 10 to 74 and 80 to 136. The body
    // starts at 142 and stretches down to 77% of the box, so it alone takes up a change in the
    // box's height.
    policy.title = ui.Label("_policyTitle", box, {{0.05f, 0.0f}, {0.95f, 0.0f}, {0.0f, 10.0f}, {0.0f, 74.0f}},
                            56.0f, kInk);
    policy.heading = ui.Label("_policyHeading", box,
                              {{0.05f, 0.0f}, {0.95f, 0.0f}, {0.0f, 80.0f}, {0.0f, 136.0f}}, 50.0f, kPlain);
    policy.body = scenes::Wrapped(ui.Label("_policyText", box,
                                           {{0.04f, 0.0f}, {0.96f, 0.77f}, {0.0f, 142.0f}, {0.0f, 0.0f}},
                                           50.0f, kInk, TextAlign::Left));
    policy.pageNumber = ui.Label("_policyPage", box, Strip(0.3f, 0.7f, 0.8f, 50.0f), 44.0f, kInk);
    Button& previous = ui.Control("PolicyPrevious", box, Strip(0.05f, 0.22f, 0.91f, kFinger), kPlain,
                                  Call(policy, &PolicyPages::PreviousPage));
    // The arrow is set here and no reference goes to TranslateMenu, since it is the same in every
    // language.
    ui.Caption(previous, "policyPreviousArrow", 64.0f).text = "\u2039";
    policy.previous = previous;
    // A lambda rather than Call, because one tap acts on two objects. Each reference is tested by
    // itself, so the pages still go back to the first if the menu is gone.
    Button& back2 = ui.Control("ClosePolicy", box, Strip(0.28f, 0.72f, 0.91f, kFinger), kStop,
                               [menu = Ref<UIManagerMenu>(menu), pages = Ref<PolicyPages>(policy)] {
                                   if (menu)
                                       menu->ClosePolicy();
                                   if (pages)
                                       pages->FirstPage();
                               });
    texts._back2 = ui.Caption(back2, "_back2");
    Button& next = ui.Control("PolicyNext", box, Strip(0.78f, 0.95f, 0.91f, kFinger), kPlain,
                              Call(policy, &PolicyPages::NextPage));
    ui.Caption(next, "policyNextArrow", 64.0f).text = "\u203a";
    policy.next = next;
}

// The shop, opened by the bag: every theme for sale, boards above pieces, each under its lock until
// bought. A locked one is offered on the shop's `_shopPanel` (BuildPurchasePanel); an owned one is
// chosen. The menu closes it at every start and with the reward offer.
void BuildShopMenu(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    ShopManager& shop = parts.shop;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._shopMenu = Modal(ui, "_shopMenu", "shopMenuBox", false, &box);
    texts._shopTitle = ui.Label("_shopTitle", box, Span(0.05f, 0.03f, 0.8f, 0.15f), 52.0f, kInk);
    // Pinned to the box's top right corner: 140 by 140, 20 in from both edges. The title stops at
    // 0.8 of the width to leave it room.
    ui.Control("CloseShop", box, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-160.0f, 20.0f}, {-20.0f, 160.0f}}, kInk,
               Call(menu, &UIManagerMenu::CloseShop), art::Icon("close"));
    // Indexed by item id less one: ids 1 to 3 are pieces, 4 to 6 boards, so id 5 shows
    // previews[4], `_board3Sprite`. The pictures are read while the shop is being built, so
    // ShopManager must have its sprites before this runs.
    const Picture* previews[6] = {&shop._piece2Sprite, &shop._piece3Sprite, &shop._piece4Sprite,
                                  &shop._board2Sprite, &shop._board3Sprite, &shop._board4Sprite};
    // Captures by reference, which holds because it is called just below, before the builder
    // returns. The tap handler inside outlives that and therefore copies its references and the
    // id.
    auto itemRow = [&](const char* name, float top, float bottom, int firstId) {
        GameObject& row = ui.Node(name, box, Span(0.04f, top, 0.96f, bottom));
        GridLayout& cells = row.AddComponent<GridLayout>();
        cells.columns = 3;
        // Cells have a fixed size: three of 200 with two gaps of 40 make a row 680 wide, centred
        // in whatever width the box gives.
        cells.cellSize = {200.0f, 200.0f};
        cells.spacing = {40.0f, 0.0f};
        cells.align = GridAlign::Center;
        for (int id = firstId; id < firstId + 3; ++id) {
            Button& item = ui.Control(
                "shopItem" + std::to_string(id), &row, {}, kLight,
                [menu = Ref<UIManagerMenu>(menu), shop = Ref<ShopManager>(shop), id] {
                    // The order matters: OfferItem runs first and its result decides whether the
                    // shop closes. On false the shop stays open, and a missing menu does not stop
                    // the offer.
                    if (shop && shop->OfferItem(id) && menu)
                        menu->CloseShop();
                },
                *previews[id - 1]);
            // The lock's object, not its picture, is what the shop keeps, in the slot of id less
            // one. It covers the whole item as its child.
            shop._shopItemLocks[static_cast<std::size_t>(id - 1)] =
                ui.Picture("shopItemLock" + std::to_string(id), &item.object(), RectLayout::Stretch(),
                           art::Icon("lock"), kLockShade)
                    .object();
        }
    };
    // Boards come first on the screen but keep the higher ids. The ids follow `previews` and the
    // lock slots, so moving a row means changing its heights, not its first id.
    itemRow("shopBoards", 0.25f, 0.58f, 4);
    itemRow("shopPieces", 0.62f, 0.96f, 1);
}

// The shop's purchase panel: one theme on offer, buy or not.
void BuildPurchasePanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    ShopManager& shop = parts.shop;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    // This panel belongs to ShopManager, unlike the others here: the shop holds it and both of its
    // buttons call the shop, not the menu.
    shop._shopPanel = Modal(ui, "_shopPanel", "shopBox", false, &box);
    // Built without a picture, as the theme on offer isn't known yet; the shop gets the reference.
    shop._imageItemSelected = ui.Picture("_imageItemSelected", box, At(0.5f, 0.28f, 220.0f, 220.0f), {});
    texts._buythisitem = ui.Label("_buythisitem", box, Span(0.05f, 0.5f, 0.95f, 0.62f), 48.0f, kInk);
    Button& yesBuy = ui.Control("UnlockItem", box, Strip(0.52f, 0.92f, 0.81f, kFinger), kGo,
                                Call(shop, &ShopManager::UnlockItem));
    texts._yesBuy = ui.Caption(yesBuy, "_yesBuy");
    Button& noBuy = ui.Control("CloseShopPanel", box, Strip(0.08f, 0.48f, 0.81f, kFinger), kStop,
                               Call(shop, &ShopManager::CloseShopPanel));
    texts._noBuy = ui.Caption(noBuy, "_noBuy");
}

// Play over a saved match: the question before it is forgotten.
void BuildNewMatchPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._newMatchPanel = Modal(ui, "_newMatchPanel", "newMatchBox", false, &box);
    texts._newMatchQuestion =
        scenes::Wrapped(ui.Label("_newMatchQuestion", box, Span(0.06f, 0.08f, 0.94f, 0.62f), 50.0f, kInk));
    // Going ahead is on the right and backing out on the left, the same halves as in the purchase
    // panel: 0.52 to 0.92 and 0.08 to 0.48.
    Button& startNew = ui.Control("StartNewMatch", box, Strip(0.52f, 0.92f, 0.8f, kFinger), kGo,
                                  Call(menu, &UIManagerMenu::StartNewMatch));
    texts._newMatchContinue = ui.Caption(startNew, "_newMatchContinue");
    Button& keepSaved = ui.Control("CloseNewMatch", box, Strip(0.08f, 0.48f, 0.8f, kFinger), kStop,
                                   Call(menu, &UIManagerMenu::CloseNewMatch));
    texts._newMatchCancel = ui.Caption(keepSaved, "_newMatchCancel");
}

// The rules: Custom (the three switches) or one of the named games, each with what sets it apart.
void BuildVariantPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._variantPanel = Modal(ui, "_variantPanel", "variantBox", true, &box);
    texts._variantsTitle = ui.Label("_variantsTitle", box, Span(0.05f, 0.01f, 0.8f, 0.08f), 48.0f, kInk);
    ui.Control("CloseVariants", box, At(0.91f, 0.045f, 90.0f, 90.0f), kInk,
               Call(menu, &UIManagerMenu::CloseVariants), art::Icon("close"));
    GameObject& choices = ui.Node("VariantChoices", box, Span(0.03f, 0.1f, 0.97f, 0.98f));
    // The group sits on the node that is the parent of the switches made in the loop.
    choices.AddComponent<ToggleGroup>();
    // The rows share the height equally: row v runs from v / kVariants to (v + 1) / kVariants,
    // less 0.008 as a gap to the next. More variants make lower rows, while the text sizes stay as
    // they are.
    for (std::int32_t v = 0; v < Settings::kVariants; ++v) {
        const auto index = static_cast<std::size_t>(v);
        const float top = static_cast<float>(v) / Settings::kVariants;
        const float bottom = static_cast<float>(v + 1) / Settings::kVariants;
        // Relies on the enum's values running from 0 to kVariants - 1 without gaps, as the same
        // number picks the row, the toggle's slot and both text slots.
        const auto variant = static_cast<Settings::Variant>(v);
        // The first variant is the one built switched on. The handler doesn't test whether the
        // toggle went on or off; it passes the toggle along, so ChooseVariant can tell.
        Toggle& toggle =
            ui.Switch("variant" + std::to_string(v), &choices, Span(0.0f, top, 1.0f, bottom - 0.008f),
                      kChoice, {}, v == 0, [menu = Ref<UIManagerMenu>(menu), variant](Toggle& t) {
                          if (menu)
                              menu->ChooseVariant(variant, t);
                      });
        menu._variantToggles[index] = toggle;
        // The name has the upper 45% of the row and the description the rest. Both start 140 in
        // from the left, clear of the switch's box.
        texts._variantNames[index] = ui.Label("variantName" + std::to_string(v), &toggle.object(),
                                              {{0.0f, 0.0f}, {1.0f, 0.45f}, {140.0f, 4.0f}, {-16.0f, 0.0f}},
                                              34.0f, kInk, TextAlign::Left);
        texts._variantDescriptions[index] = scenes::Wrapped(ui.Label(
            "variantText" + std::to_string(v), &toggle.object(),
            {{0.0f, 0.45f}, {1.0f, 1.0f}, {140.0f, 0.0f}, {-16.0f, -4.0f}}, 26.0f, kInk, TextAlign::Left));
    }
}

// The reward offer: a video for coins.
void BuildRewardPanel(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;
    menu._rewardMenu = Modal(ui, "_rewardMenu", "rewardBox", false, &box);
    ui.Picture("rewardCoin", box, At(0.5f, 0.2f, 140.0f, 140.0f), art::Icon("coin"));
    texts._needcoins = ui.Label("_needcoins", box, Span(0.05f, 0.36f, 0.95f, 0.5f), 50.0f, kInk);
    // Asks for the video first, then closes the offer. The closing doesn't wait for the video or
    // depend on an ads manager being there. The button has its own height of 150, and its caption
    // may wrap.
    Button& yesCoin = ui.Control("ShowRewardVideo", box, Strip(0.08f, 0.92f, 0.635f, 150.0f), kGo,
                                 [menu = Ref<UIManagerMenu>(menu)] {
                                     if (AdsManager* ads = AdsManager::Instance.get())
                                         ads->ShowRewardVideo();
                                     if (menu)
                                         menu->CloseRewardMenu();
                                 });
    texts._yesCoin = scenes::Wrapped(ui.Caption(yesCoin, "_yesCoin", 50.0f));
    Button& noCoin = ui.Control("CloseRewardMenu", box, Strip(0.3f, 0.7f, 0.87f, kFinger), kStop,
                                Call(menu, &UIManagerMenu::CloseRewardMenu));
    texts._noCoin = ui.Caption(noCoin, "_noCoin");
}

}  // namespace

// No builder reads what another one stores, so a panel can be added or taken out by itself.
// `parts` must already refer to a live menu, shop and texts, since the builders write into them at
// once.
void BuildPanels(MenuParts& parts) {
    BuildMoreGamesPanel(parts);
    BuildSettingsPanel(parts);
    BuildConsentPanel(parts);
    BuildPolicyPanel(parts);
    BuildShopMenu(parts);
    BuildPurchasePanel(parts);
    BuildNewMatchPanel(parts);
    BuildVariantPanel(parts);
    BuildRewardPanel(parts);
}

}  // namespace checkers::menuscene
