// SalesAmountUI: the money saved so far against the debt of the running repayment event ("120" and
// "/1000"). When the saved money changes the shown number counts to it over a number of frames rather
// than jumping, up after a sale and down after a payment.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"

namespace game
{

class SalesAmountUI : public engine::SingleInstance<SalesAmountUI>
{
public:
    // A difference of this much or more is counted in about this many frames.
    static constexpr float COUNT_FRAMES = 100.0f;
    static constexpr float MIN_DELTA = 1.0f;

    // The display's own panel group, taken from its object when the behaviour is created.
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }

    // Authoring: the owed amount label and the shown money label.
    void SetMaxCountText(engine::Ref<engine::Text> _text) { m_MaxCountText = std::move(_text); }
    void SetNowCountText(engine::Ref<engine::Text> _text) { m_NowCountText = std::move(_text); }

    bool IsAddCount() const { return m_IsAddCount; }
    int NowViewMoney() const { return m_NowViewMoney; }
    float Delta() const { return m_Delta; }

    // Visible only while a repayment event is due or being repaid; sets both texts at once unless a
    // count is running, which it leaves alone.
    void Show();
    // Starts counting the shown money towards the saved money.
    void StartAdd();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static int SavedMoney();
    void SetVisible(bool _visible);

    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::Ref<engine::Text> m_MaxCountText;
    engine::Ref<engine::Text> m_NowCountText;
    bool m_IsAddCount = false;
    int m_NowViewMoney = 0;
    float m_Delta = 1.0f;
};

}  // namespace game
