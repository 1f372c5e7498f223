/*
 * Translates between the one-based item names used in commands and the shop's zero-based view
 * slots, and reports the shop as JSON. Name builds the text that both ItemName and State give out,
 * and FindItem parses the same form back to a node, so a name read from the state can be used as a
 * target. Nothing is kept between calls; the shop's own views, skins and buttons are read each
 * time.
 */
#include "game/sim/SimShop.h"

#include <charconv>

#include "game/rewards/SkinDataView.h"
#include "game/rewards/SkinScreen.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"

namespace tanglo {

namespace {

using json = nlohmann::json;

// Takes zero-based indices and adds 1 to each: page 0, item 2 becomes "SkinScreen.Item.1.3".
std::string Name(int page, int item) {
    return SimShop::ItemPrefix + std::to_string(page + 1) + "." + std::to_string(item + 1);
}

// "3" -> 3; anything else (signs, spaces, empty) -> nullopt.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "3x" stops at the x and is refused, as is a number too
    // large for int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

bool Usable(const Button* button) {
    return button && button->node().activeInHierarchy() && button->IsInteractable();
}

}  // namespace

// Checks the prefix only, so a malformed name such as "SkinScreen.Item.x" still passes and gets
// its explanation from FindItem.
bool SimShop::IsItemName(const std::string& target) {
    return target.rfind(ItemPrefix, 0) == 0;
}

std::optional<std::string> SimShop::ItemName(const SkinScreen& shop, const Node& node) {
    for (int p = 0; p < SkinScreen::PageCount; ++p)
        for (int i = 0; i < SkinScreen::SkinPerPage; ++i) {
            const SkinDataView* view =
                shop.SkinDataViews[static_cast<size_t>(p)][static_cast<size_t>(i)].Get();
            // Compared by address: a child of the view's node does not match.
            if (view && &view->node() == &node) return Name(p, i);
        }
    return {};
}

Node* SimShop::FindItem(const SkinScreen* shop, const std::string& target, std::string& error) {
    std::string_view rest(target);
    // The caller must have checked IsItemName first, because the prefix is cut off by length
    // without being compared.
    rest.remove_prefix(std::string_view(ItemPrefix).size());
    // Splits at the first dot: "1.3" gives page 1 and item 3, while "1.3.2" leaves "3.2" as the
    // item, which Number refuses.
    size_t dot = rest.find('.');
    std::optional<int> page, item;
    if (dot != std::string_view::npos) {
        page = Number(rest.substr(0, dot));
        item = Number(rest.substr(dot + 1));
    }
    if (!page || !item) {
        error = "\"" + target + "\" is not an item name: write SkinScreen.Item.PAGE.ITEM, " +
                "for example SkinScreen.Item.1.3";
        return nullptr;
    }
    // Must come before the lookup, where 1 is subtracted from both numbers to index the view
    // arrays.
    if (*page < 1 || *page > SkinScreen::PageCount || *item < 1 ||
        *item > SkinScreen::SkinPerPage) {
        error = target + ": the shop has pages 1.." + std::to_string(SkinScreen::PageCount) +
                " of items 1.." + std::to_string(SkinScreen::SkinPerPage);
        return nullptr;
    }
    if (!shop) {
        error = "the game has no skin shop";
        return nullptr;
    }
    const SkinDataView* view =
        shop->SkinDataViews[static_cast<size_t>(*page - 1)][static_cast<size_t>(*item - 1)].Get();
    if (!view) {
        error = target + ": the shop has not been set up";
        return nullptr;
    }
    return &view->node();
}

json SimShop::State(const SkinScreen* shop) {
    if (!shop) return nullptr;
    json s;
    s["open"] = shop->node().activeSelf();
    int page = shop->Scroll ? shop->Scroll->currentPage() : 0;
    s["page"] = page + 1;
    s["title"] = shop->Title ? json(shop->Title->text()) : json(nullptr);
    json pages = json::array();
    for (int p = 0; p < SkinScreen::PageCount; ++p) {
        json items = json::array();
        const auto& skins = shop->SkinsData[static_cast<size_t>(p)];
        // Bounded by the skin list too, so a page with fewer skins gets a shorter array. A view
        // not yet set up is listed as "locked".
        for (int i = 0; i < SkinScreen::SkinPerPage && i < static_cast<int>(skins.size()); ++i) {
            const SkinDataView* view =
                shop->SkinDataViews[static_cast<size_t>(p)][static_cast<size_t>(i)].Get();
            items.push_back(
                {{"name", Name(p, i)},
                 {"skin", skins[static_cast<size_t>(i)]->SkinName},
                 {"view", view ? SkinDataView::ViewStateName(view->viewState()) : "locked"}});
        }
        pages.push_back(std::move(items));
    }
    s["items"] = std::move(pages);
    const Button* unlock = shop->UnlockRandomButton.Get();
    const Image* unlockFace =
        unlock ? dynamic_cast<const Image*>(unlock->targetGraphic()) : nullptr;
    // The look is "disabled" only when sprite and tint both match the disabled pair; a missing
    // button or a non-Image graphic gives "default".
    s["unlock"] = {
        {"usable", Usable(unlock)},
        {"cost", shop->UnlockCostText ? json(shop->UnlockCostText->text()) : json(nullptr)},
        // The button's look: "default" when the balance covers the price.
        {"look", unlockFace && unlockFace->sprite() == shop->UnlockButtonDisabledSprite.sprite &&
                         unlockFace->color() == shop->UnlockButtonDisabledSprite.tint
                     ? "disabled"
                     : "default"}};
    const Button* watch = shop->WatchButton.Get();
    // An interactable button is not enough here: the shop must accept clicks as well.
    s["watch"] = {
        {"usable", Usable(watch) && shop->canClick()},
        {"shown", watch && watch->node().activeInHierarchy()},
        {"loading", shop->watchButtonLoading && shop->watchButtonLoading->node().activeSelf()}};
    s["choosing"] = shop->isChoosing();
    return s;
}

}  // namespace tanglo
