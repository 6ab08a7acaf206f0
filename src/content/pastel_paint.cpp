/*
 * Makes a new material on each call, so changing one result leaves the others alone; the caller
 * picks the gloss, while the rim is fixed.
 */
#include "content/pastel_paint.h"

#include "engine/render/material.h"

namespace content
{

std::shared_ptr<engine::Material> PastelPaint::Make(const std::string& _name, const engine::Color& _color,
                                                    float _gloss)
{
    auto material = std::make_shared<engine::Material>(_name, _color);
    material->SetGlossiness(_gloss);
    material->SetRimStrength(RIM_STRENGTH);
    return material;
}

}  // namespace content
