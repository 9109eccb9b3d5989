#pragma once

// The theme shop of the menu: board and piece themes 2 to 4, each bought once with coins and unlocked
// for good. It shows which themes are locked, offers a locked one on the purchase panel and buys it.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/Component.h"
#include "engine/Handles.h"
#include "engine/Picture.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"

namespace checkers {

class ShopManager : public Component<ShopManager> {
  public:
    // --- Filled by the layout unless marked ----------------------------------------------------------
    Ref<Text> _pricePerItem;
    // Set by RetrieveShopItems: true when the theme is unlocked.
    bool _isBoard2Active = false;
    bool _isBoard3Active = false;
    bool _isBoard4Active = false;
    bool _isPiece2Active = false;
    bool _isPiece3Active = false;
    bool _isPiece4Active = false;
    // The menu's theme toggles of themes 2 to 4; the shop only makes them selectable or not.
    Ref<Toggle> _board2Toggle;
    Ref<Toggle> _board3Toggle;
    Ref<Toggle> _board4Toggle;
    Ref<Toggle> _piece2Toggle;
    Ref<Toggle> _piece3Toggle;
    Ref<Toggle> _piece4Toggle;
    // The lock overlay over each of those toggles, shown while the theme is locked.
    ObjectRef _lockBoard2;
    ObjectRef _lockBoard3;
    ObjectRef _lockBoard4;
    ObjectRef _lockPiece2;
    ObjectRef _lockPiece3;
    ObjectRef _lockPiece4;
    Ref<Panel> _shopPanel;  // the purchase panel
    Picture _board2Sprite;
    Picture _board3Sprite;
    Picture _board4Sprite;
    Picture _piece2Sprite;
    Picture _piece3Sprite;
    Picture _piece4Sprite;
    Ref<Image> _imageItemSelected;  // the preview of the item on offer
    // The lock over each item in the menu's shop panel, by item id (1 to 6), shown while it is locked.
    std::array<ObjectRef, 6> _shopItemLocks;
    // The shop of the current menu scene.
    static Ref<ShopManager> instance;
    // Offers a rewarded video when the balance is short of the price; the menu's reward menu, wired by
    // the layout, since the menu sits above the shop.
    std::function<void()> openRewardMenu;
    // Puts the stored theme choices back in place, after a purchase refused at its save (another copy
    // of the game spent the coins first) whose theme was chosen already; the menu's, wired by the
    // layout.
    std::function<void()> restoreThemes;

    // Item ids: 1 to 3 piece themes 2 to 4, 4 to 6 board themes 2 to 4.
    void RetrieveShopItems();
    void OpenShopPanel(std::int32_t id);
    void CloseShopPanel();
    void UnlockItem();
    // An item of the menu's shop panel tapped: a locked one is offered on the purchase panel, an owned
    // one is chosen (its theme toggle switched on). True when it was chosen.
    bool OfferItem(std::int32_t id);

    static void ResetStatics();

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    struct Item;
    // Boards 2 to 4, then pieces 2 to 4: the order in which they are read and shown.
    static std::span<const Item> Items();
    static const Item* Find(std::int32_t id);

    std::int32_t itemSelected = 0;  // the item on offer; 0 for none
};

}  // namespace checkers
