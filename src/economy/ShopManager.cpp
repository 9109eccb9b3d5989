#include "economy/ShopManager.h"

#include <string>

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "settings/PreferenceKeys.h"
#include "settings/Settings.h"

namespace checkers {

// The fields are pointers to members, not to widgets, so one static table serves whichever shop
// applies it through `this->*`.
struct ShopManager::Item {
    std::int32_t id;
    PreferenceKey key;
    bool ShopManager::*flag;
    Ref<Toggle> ShopManager::*toggle;
    ObjectRef ShopManager::*lock;
    Picture ShopManager::*sprite;
};

std::span<const ShopManager::Item> ShopManager::Items() {
    using Shop = ShopManager;
    // Static storage keeps the returned span, and the pointers Find takes from it, valid after the
    // call.
    static const Item kItems[] = {
        {4, Prefs::Board2, &Shop::_isBoard2Active, &Shop::_board2Toggle, &Shop::_lockBoard2,
         &Shop::_board2Sprite},
        {5, Prefs::Board3, &Shop::_isBoard3Active, &Shop::_board3Toggle, &Shop::_lockBoard3,
         &Shop::_board3Sprite},
        {6, Prefs::Board4, &Shop::_isBoard4Active, &Shop::_board4Toggle, &Shop::_lockBoard4,
         &Shop::_board4Sprite},
        {1, Prefs::Piece2, &Shop::_isPiece2Active, &Shop::_piece2Toggle, &Shop::_lockPiece2,
         &Shop::_piece2Sprite},
        {2, Prefs::Piece3, &Shop::_isPiece3Active, &Shop::_piece3Toggle, &Shop::_lockPiece3,
         &Shop::_piece3Sprite},
        {3, Prefs::Piece4, &Shop::_isPiece4Active, &Shop::_piece4Toggle, &Shop::_lockPiece4,
         &Shop::_piece4Sprite},
    };
    return kItems;
}

constinit Ref<ShopManager> ShopManager::instance;

void ShopManager::ResetStatics() {
    instance = nullptr;
}

// Null for an id with no row, which includes 0, the value for no selection.
const ShopManager::Item* ShopManager::Find(std::int32_t id) {
    for (const Item& item : Items()) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// Set here rather than in OnStart, so the other components of a loading scene find the shop in
// their own OnStart.
void ShopManager::OnCreate() {
    instance = this;
}

void ShopManager::OnStart() {
    RetrieveShopItems();
    itemSelected = 0;
    CloseShopPanel();
    if (Text* price = _pricePerItem.get())
        price->text = std::to_string(Settings::pricePerItem);
}

void ShopManager::RetrieveShopItems() {
    const PreferenceStore& prefs = platform().prefs;
    for (const Item& item : Items())
        this->*item.flag = StoredFlag::ConvertIntToBool(prefs.GetInt(item.key.name, item.key.fallback));
    for (const Item& item : Items()) {
        if (Toggle* toggle = (this->*item.toggle).get())
            toggle->interactable = this->*item.flag;
    }
    for (const Item& item : Items()) {
        if (GameObject* lock = (this->*item.lock).get())
            lock->SetActive(!(this->*item.flag));
        if (GameObject* lock = _shopItemLocks[static_cast<std::size_t>(item.id - 1)].get())
            lock->SetActive(!(this->*item.flag));
    }
}

bool ShopManager::OfferItem(std::int32_t id) {
    const Item* item = Find(id);
    if (item == nullptr || !(this->*item->flag)) {
        OpenShopPanel(id);
        return false;
    }
    if (Toggle* toggle = (this->*item->toggle).get())
        toggle->SetIsOn(true);
    return true;
}

void ShopManager::OpenShopPanel(std::int32_t id) {
    // Stored before the lookup, so an unknown id replaces the earlier choice; UnlockItem then
    // finds no row and takes no coins.
    itemSelected = id;
    const Item* item = Find(id);
    if (item == nullptr) {
        log().Error("missing item selected!");
        return;
    }
    if (Image* image = _imageItemSelected.get())
        image->picture = this->*item->sprite;
    if (Panel* panel = _shopPanel.get())
        panel->Show();
}

void ShopManager::CloseShopPanel() {
    if (Panel* panel = _shopPanel.get())
        panel->Hide();
}

void ShopManager::UnlockItem() {
    log().Plain("Item selected:" + std::to_string(itemSelected));
    log().Plain("coins:" + std::to_string(CoinManager::_myCoins));
    if (CoinManager::_myCoins < Settings::pricePerItem) {
        if (openRewardMenu)
            openRewardMenu();
        return;
    }
    const Item* item = Find(itemSelected);
    if (item == nullptr)
        return;
    CoinManager* wallet = CoinManager::instance.get();
    if (wallet == nullptr) {
        log().Error("no wallet to pay from");
        return;
    }
    PreferenceStore& prefs = platform().prefs;
    // The price and the theme reach storage in one save: a crash between them must neither take the
    // coins without the theme nor give the theme for nothing.
    PreferenceStore::Batch purchase(prefs);
    prefs.SetInt(item->key.name, 1);
    if (!StoredFlag::ConvertIntToBool(prefs.GetInt(item->key.name, 0))) {
        // Said by the store; a theme that is not kept is not paid for.
        log().Error("The theme could not be stored; nothing is charged");
        return;
    }
    // The menu's balance label follows through its watch on the wallet.
    wallet->IncrementCoin(-Settings::pricePerItem);
    // What was just bought is what the player wants to play with: chosen at once, through the
    // toggle's ordinary path, so the menu uses it and keeps the choice in the same save.
    if (Toggle* bought = (this->*item->toggle).get())
        bought->SetIsOn(true);
    prefs.Flush();
    if (!purchase.Commit()) {
        // Another copy of the game spent the coins first: the store kept none of the purchase (nor
        // the choice), the balance is what that copy left, and the theme chosen before comes back.
        log().Warning("Not enough coins");
        wallet->LoadBalance();
        RetrieveShopItems();
        if (restoreThemes)
            restoreThemes();
        if (openRewardMenu)
            openRewardMenu();
        return;
    }
    RetrieveShopItems();
    CloseShopPanel();
}

}  // namespace checkers
