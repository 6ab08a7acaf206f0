// MacaronData: a recipe record. One instance is the order, another the making record that the
// stations fill in. The making record stores the very records the stations hand over (shared,
// not copied); Reset gives it fresh ones and leaves earlier holders with their values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/color_param.h"
#include "game/foundation/filling_material.h"

namespace game
{

class MacaronData
{
public:
    MacaronData() { Reset(); }

    std::string Name;
    std::shared_ptr<game::ColorParam> ColorParam;
    bool IsDifferentColor = false;
    std::shared_ptr<game::ColorParam> UpperColorParam;
    // 2N shells: bottom shell of macaron i at i, its top shell at N + i.
    std::shared_ptr<std::vector<float>> DoughSizeList;
    // One entry per distinct fruit type.
    std::shared_ptr<std::vector<FillingMaterial>> FillingMaterialList;
    // N entries, one per macaron.
    std::shared_ptr<std::vector<float>> FillingSizeList;

    void Reset();
};

}  // namespace game
