// Dough: one piped dough disc on a tray, with the guide ring that shows the ordered size. The dough
// station grows it while the press is held; the oven shows it again at the size that was piped.
#pragma once

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace game
{

class Dough : public engine::Behaviour
{
public:
    // Authoring: the scene wires the ring and the disc model. Either may be missing.
    void SetGuideRing(engine::Ref<engine::SceneObject> _guideRing) { m_GuideRing = std::move(_guideRing); }
    void SetDoughModel(engine::Ref<engine::Transform> _dough) { m_Dough = std::move(_dough); }
    engine::SceneObject* GuideRing() const { return m_GuideRing.Get(); }
    engine::Transform* DoughModel() const { return m_Dough.Get(); }

    // The disc at a uniform size; the size is remembered even without a disc model.
    void SetDoughSize(float _s);
    // The ring at a uniform size; the remembered disc size stays.
    void SetRingSize(float _s);
    float DoughScale() const { return m_DoughScale; }

private:
    engine::Ref<engine::SceneObject> m_GuideRing;
    engine::Ref<engine::Transform> m_Dough;
    float m_DoughScale = 0.0f;
};

}  // namespace game
