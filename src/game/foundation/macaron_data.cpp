// MacaronData defaults.
#include "game/foundation/macaron_data.h"

namespace game
{

// Fills a record with defaults that can be read at once: no pointer is null and no list empty, and
// six shell sizes match three filling sizes.
void MacaronData::Reset()
{
    Name.clear();
    ColorParam = std::make_shared<game::ColorParam>();
    IsDifferentColor = false;
    UpperColorParam = std::make_shared<game::ColorParam>();
    DoughSizeList = std::make_shared<std::vector<float>>(6, 1.0f);
    FillingMaterial material;
    material.Type = FRUIT_TYPE::APRICOT;
    material.Count = 1;
    FillingMaterialList = std::make_shared<std::vector<FillingMaterial>>(1, material);
    FillingSizeList = std::make_shared<std::vector<float>>(3, 1.0f);
}

}  // namespace game
