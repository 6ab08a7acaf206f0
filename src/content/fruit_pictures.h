// FruitPictures: the fruit station's pictures, drawn in code and registered under paths: one icon per
// fruit type (the counter rows show them) and the finger hint that shows the way from box to pot.
#pragma once

#include <array>

#include "engine/render/pixel_image.h"
#include "game/foundation/fruit_type.h"

namespace engine
{
class World;
}  // namespace engine

namespace content
{

class FruitPictures
{
public:
    // Indexed by the fruit type's value.
    static constexpr std::array<const char*, 6> ICON = {
        "Fruit/img_fruit_apricot", "Fruit/img_fruit_cherry", "Fruit/img_fruit_choco",
        "Fruit/img_fruit_lemon",   "Fruit/img_fruit_orange", "Fruit/img_fruit_strawberry"};
    static constexpr const char* FINGER = "Fruit/img_finger";
    static constexpr int ICON_SIZE = 128;
    static constexpr int FINGER_WIDTH = 420;
    static constexpr int FINGER_HEIGHT = 200;

    static void Register(engine::World& _world);
    static engine::PixelImage DrawIcon(game::FRUIT_TYPE _type);
    static engine::PixelImage DrawFinger();
};

}  // namespace content
