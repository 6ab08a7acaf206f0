// Material: how a surface looks. Shared as std::shared_ptr<Material> so every renderer that uses
// it sees a change (say, a new dough colour) at once; Clone gives an independent copy.
#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"

namespace engine
{

class Material
{
public:
    static constexpr float DEFAULT_GLOSSINESS = 0.5f;

    explicit Material(std::string _name = "Material", Color _color = Color::White())
        : m_Name(std::move(_name)), m_Color(_color)
    {
    }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string _name) { m_Name = std::move(_name); }

    // The main colour: the flat tint of the surface, multiplied with the texture if there is one.
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _color) { m_Color = _color; }

    // The asset key of the main texture; empty for a plain colour.
    const std::string& TextureKey() const { return m_TextureKey; }
    void SetTextureKey(std::string _key) { m_TextureKey = std::move(_key); }
    bool HasTexture() const { return !m_TextureKey.empty(); }

    // Size and strength of the specular highlight, 0..1 (clamped).
    float Glossiness() const { return m_Glossiness; }
    void SetGlossiness(float _glossiness) { m_Glossiness = Mathf::Clamp01(_glossiness); }
    // The soft edge light that keeps pastel shapes readable against pastel backgrounds; 0 is off,
    // negatives are raised to 0.
    float RimStrength() const { return m_RimStrength; }
    void SetRimStrength(float _strength) { m_RimStrength = Mathf::Max(_strength, 0.0f); }
    const Color& RimColor() const { return m_RimColor; }
    void SetRimColor(const Color& _color) { m_RimColor = _color; }

    // An independent copy with every setting, name included.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string m_Name;
    Color m_Color;
    std::string m_TextureKey;
    float m_Glossiness = DEFAULT_GLOSSINESS;
    float m_RimStrength = 0.0f;
    Color m_RimColor = Color::White();
};

}  // namespace engine
