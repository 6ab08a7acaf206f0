// PastelPaint: the shop's flat pastel material, a colour with a little gloss and a soft rim, shared by
// the room, the stations and the decorations.
#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"

namespace engine
{
class Material;
}  // namespace engine

namespace content
{

class PastelPaint
{
public:
    static constexpr float RIM_STRENGTH = 0.2f;

    static std::shared_ptr<engine::Material> Make(const std::string& _name, const engine::Color& _color,
                                                  float _gloss);
};

}  // namespace content
