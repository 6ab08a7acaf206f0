// Dough disc and guide ring sizes.
#include "game/cooking/dough.h"

#include "engine/math/vector3.h"

namespace game
{

// Both setters write a uniform local scale and skip a missing part; the disc's size is stored
// before its model is looked up.
void Dough::SetDoughSize(float _s)
{
    m_DoughScale = _s;
    if (engine::Transform* dough = m_Dough.Get())
    {
        dough->SetLocalScale(engine::Vector3(_s, _s, _s));
    }
}

void Dough::SetRingSize(float _s)
{
    if (engine::SceneObject* ring = m_GuideRing.Get())
    {
        ring->GetTransform().SetLocalScale(engine::Vector3(_s, _s, _s));
    }
}

}  // namespace game
