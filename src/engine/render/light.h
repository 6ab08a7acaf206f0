// Light: the directional key light. It shines along its transform's Forward(); where it sits does
// not matter. The ambient fill is scene-wide and lives on RenderScene.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine
{

class Light : public Behaviour
{
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _color) { m_Color = _color; }
    // Multiplies the colour; 0 switches the light off without disabling it. Negatives are raised to 0.
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float _intensity) { m_Intensity = Mathf::Max(_intensity, 0.0f); }

    // The world direction the light travels in (towards the lit surfaces).
    Vector3 Direction() const;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    Color m_Color = Color::White();
    float m_Intensity = 1.0f;
};

}  // namespace engine
