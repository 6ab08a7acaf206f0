// RepaymentUI: the repayment story's event screen. It plays one of four fixed scripts: chat pictures
// (the player's side and the partner's side), stages of the first partner's event animation, payments
// of the debt out of the sales, and one of two ends: the partner leaves, or the partner orders.
//
// The screen's next control takes taps only while a script waits on a chat: while a stage plays the
// stage's own end callback moves the script on, and once a script has ended a late tap or callback
// changes nothing (it would otherwise open the order screen while the stage waits for the next
// customer).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine
{
class Animator;
class PanelGroup;
}  // namespace engine

namespace game
{

class EventAnimation;

class RepaymentUI : public engine::SingleInstance<RepaymentUI>
{
public:
    enum class EVENT_TYPE : std::int32_t
    {
        NONE = 0,
        START_100 = 1,
        CLEARED_100 = 2,
        SATART_1000 = 3,
        CLEARED_1000 = 4,
    };

    static constexpr const char* BOOL_PARAM_IS_SHOW = "IsShow";
    static constexpr const char* TRIGGER_PARAM_HIDE = "Hide";
    static constexpr const char* CHAT_IMG_ME_FILENAME_BASE = "Chat/img_chat_me_";
    static constexpr const char* CHAT_IMG_PARTNER_FILENAME_BASE = "Chat/img_chat_partner_";
    static constexpr const char* ID_TYPE_EVENT = "E";
    static constexpr const char* ID_TYPE_CHAT = "C";
    static constexpr const char* ID_TYPE_REPAYMENT = "R";
    static constexpr const char* ID_TYPE_NEXT_CUSTOMER = "NEXT_CUSTOMER";
    static constexpr const char* ID_TYPE_ORDER = "ORDER";
    // The four scripts, at the event type's value - 1.
    static const std::array<std::vector<std::string>, 4> CHAT_EVENT_ID_LIST;

    // Authoring: the two chat pictures, the first event's animation template, and the next control
    // with its hint (both shown as usable only while a chat waits for a tap).
    void SetChatWindows(engine::Ref<engine::Image> _me, engine::Ref<engine::Image> _partner)
    {
        m_ChatMeWindow = std::move(_me);
        m_ChatPartnerWindow = std::move(_partner);
    }
    void SetRepayment100EventBase(engine::Ref<engine::SceneObject> _template)
    {
        m_Repayment100EventBase = std::move(_template);
    }
    void SetNextControl(engine::Ref<engine::Button> _button, engine::Ref<engine::SceneObject> _hint)
    {
        m_NextButton = std::move(_button);
        m_NextHint = std::move(_hint);
    }

    engine::Animator* GetAnimator() const { return m_Animator.Get(); }
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsProcessing() const { return m_IsProcessing; }
    std::int32_t ChatIndex() const { return m_ChatIndex; }
    const std::vector<std::string>& ChatNumberList() const { return m_ChatNumberList; }
    // The live copy of the event animation, or nullptr.
    game::EventAnimation* Repayment100Event() const { return m_Repayment100Event.Get(); }
    // The screen is up (alpha 1, blocking input).
    bool IsShown() const;
    // A script runs and waits on a chat for the next control.
    bool IsWaitingForNext() const { return m_IsScriptRunning && !m_IsStagePlaying; }

    void Awake() override;
    void Start() override;

    void Show(EVENT_TYPE _type);
    void Hide();
    // The next control's entry: moves the script on when it waits on a chat, otherwise nothing.
    void PushNext();
    void NextStep();
    void UpdateChatWindow(const std::string& _id);
    void Repayment(const std::string& _id);
    void EventAnimation(const std::string& _id);
    void EventAnimaEnd(int _step);
    void EndRepaymentUI();
    void EndRepaymentEvent() { m_IsProcessing = false; }

private:
    // Runs the script from the next entry until an entry that waits or ends it.
    void Advance();
    // The script is over: no more taps or stage ends are taken.
    void EndScript();
    void RefreshNextControl();
    bool IsShowParam() const;
    void SetIsShow(bool _value);
    void FireHide();

    engine::Ref<engine::Image> m_ChatMeWindow;
    engine::Ref<engine::Image> m_ChatPartnerWindow;
    std::int32_t m_ChatIndex = -1;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::PanelGroup> m_PanelGroup;
    bool m_IsProcessing = false;
    std::vector<std::string> m_ChatNumberList;
    engine::Ref<engine::SceneObject> m_Repayment100EventBase;
    engine::Ref<game::EventAnimation> m_Repayment100Event;

    engine::Ref<engine::Button> m_NextButton;
    engine::Ref<engine::SceneObject> m_NextHint;
    // From Show until the script reaches an end.
    bool m_IsScriptRunning = false;
    // From a stage's start until its end callback.
    bool m_IsStagePlaying = false;
};

}  // namespace game
