#pragma once

// The game's privacy policy, shown a page at a time on the menu's policy panel: a heading and a body
// per page, the page's number among them, and controls to the previous and the next page, each one
// unusable where there is no such page.

#include <span>
#include <string_view>

#include "engine/Component.h"
#include "engine/Widgets.h"
#include "texts/Language.h"

namespace checkers {

struct PolicyPage {
    std::string_view heading;
    std::string_view body;
};

struct PolicyText {
    std::string_view title;
    std::span<const PolicyPage> pages;
};

// The policy in one of the game's languages.
PolicyText PrivacyPolicy(Language language);

class PolicyPages : public Component<PolicyPages> {
  public:
    Ref<Text> title;
    Ref<Text> heading;
    Ref<Text> body;
    Ref<Text> pageNumber;  // "2 / 5"
    Ref<Button> previous;
    Ref<Button> next;

    // Takes the policy in a language and shows its first page.
    void SetPolicy(const PolicyText& policy);
    void NextPage();
    void PreviousPage();
    void FirstPage();
    int page() const { return page_; }

  private:
    void Show();
    PolicyText policy_{};
    int page_ = 0;
};

}  // namespace checkers
