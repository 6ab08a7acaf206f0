// ResultUI: the result screen of a finished order. Showing it judges the order (a row of stars per
// criterion, the rank as stars and a caption), counts the play, books the pay, advances the play
// counter and announces an unlocked upgrade. Its next button goes on to the bonus window, or, after
// an interstitial on every second eligible order, straight to the next order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/screens/evaluation.h"

namespace game
{

class ResultUI : public engine::SingleInstance<ResultUI>
{
public:
    // The screen's own panel group, taken from its object when the behaviour is created; its
    // blocks-input flag is the screen's shown state.
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }

    // Authoring.
    void SetRankTextImage(engine::Ref<engine::Image> _image) { m_RankTextImage = std::move(_image); }
    // Captions for ranks 0..3.
    void SetRankTextSpriteList(std::vector<std::shared_ptr<const engine::Sprite>> _sprites)
    {
        m_RankTextSpriteList = std::move(_sprites);
    }
    void SetRankStarList(std::vector<engine::Ref<engine::SceneObject>> _stars)
    {
        m_RankStarList = std::move(_stars);
    }
    void SetGetSalesText(engine::Ref<engine::Text> _text) { m_GetSalesText = std::move(_text); }
    void SetEvaluations(engine::Ref<Evaluation> _cookiseColor, engine::Ref<Evaluation> _cookiseSize,
                        engine::Ref<Evaluation> _cleamTaste, engine::Ref<Evaluation> _cleamAmount);

    // Judges and pays for the finished order; once per order. Returns the rank 0..3.
    int Show();
    void Hide();
    // The next button's handler; acts only while the screen is shown, so a second click queued in the
    // same frame does nothing.
    void PushNext();

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::Ref<engine::Image> m_RankTextImage;
    std::vector<std::shared_ptr<const engine::Sprite>> m_RankTextSpriteList;
    std::vector<engine::Ref<engine::SceneObject>> m_RankStarList;
    engine::Ref<engine::Text> m_GetSalesText;
    engine::Ref<Evaluation> m_CookiseColor;
    engine::Ref<Evaluation> m_CookiseSize;
    engine::Ref<Evaluation> m_CleamTaste;
    engine::Ref<Evaluation> m_CleamAmount;
};

}  // namespace game
