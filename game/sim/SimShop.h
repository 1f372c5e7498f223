// What `tanglo sim` knows of the skin shop: its item views named by page and
// item as a player counts them ("SkinScreen.Item.1.3": first page, third
// item), and the shop's part of the state.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tanglo {

class Node;
class SkinScreen;

class SimShop {
public:
    static constexpr const char* ItemPrefix = "SkinScreen.Item.";

    // The shop's item name of a view's node, if it is one.
    static std::optional<std::string> ItemName(const SkinScreen& shop, const Node& node);
    // Whether the target is written as an item name at all.
    static bool IsItemName(const std::string& target);
    // The view's node for an item name; null with `error` saying why.
    static Node* FindItem(const SkinScreen* shop, const std::string& target, std::string& error);
    // The shop's state (null without a shop).
    static nlohmann::json State(const SkinScreen* shop);
};

}  // namespace tanglo
