// ShopDecorations: one decoration per upgrade item, each with a game::UpgradeItem that shows its
// default look (or nothing) until the item is owned and its upgraded look after. The ones of the shop
// hang on the back wall or stand on the counter and shelves, in view of the order counter; those that
// belong to a kitchen station (oven, pot, colour bottles, flour, cream, box) stand at that station.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/progress/upgrade_item.h"

namespace engine
{
class Scene;
}  // namespace engine

namespace content
{

class ShopDecorations
{
public:
    static constexpr const char* ROOT = "Decorations";
    static constexpr const char* DEFAULT_OBJECT = "Default";
    static constexpr const char* UPGRADE_OBJECT = "Upgrade";

    // Builds every decoration under ROOT, in ACQUIRED_ITEM order, named "Decoration_" + the item's name.
    // The cash register's default look is the shop's own till, when the shop has been built.
    static std::vector<engine::Ref<game::UpgradeItem>> Build(engine::Scene& _scene);
};

}  // namespace content
