// RepaymentUI: the story scripts, entry by entry.
#include "game/progress/repayment_ui.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/platform/resource_loader.h"
#include "engine/ui/panel_group.h"
#include "game/cooking/order_ui.h"
#include "game/cooking/order_unit.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/scene_object_extension.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/event_animation.h"
#include "game/screens/sales_amount_ui.h"

namespace game
{
namespace
{

// Builds a payment entry that Repayment later takes apart: an amount of 250 gives "R250".
std::string Payment(int _amount)
{
    return std::string(RepaymentUI::ID_TYPE_REPAYMENT) + std::to_string(_amount);
}

// substr clamps to the id's length, so an id shorter than the prefix just compares unequal.
bool StartsWith(const std::string& _id, const char* _prefix)
{
    return std::string_view(_id).substr(0, std::string_view(_prefix).size()) == _prefix;
}

// The id with every occurrence of the kind's letter taken out.
std::string Without(const std::string& _id, const char* _letter)
{
    std::string rest = _id;
    rest.erase(std::remove(rest.begin(), rest.end(), _letter[0]), rest.end());
    return rest;
}

void ShowOrderScreen()
{
    if (OrderUI::Instance != nullptr)
    {
        OrderUI::Instance->Show();
    }
}

}  // namespace

// Advance compares the two end entries as whole strings and tells the rest apart by their first
// letter. Each script closes with an end entry, so running off the list is only a fallback. A
// payment sits between two chats: the tap on the first one triggers it.
const std::array<std::vector<std::string>, 4> RepaymentUI::CHAT_EVENT_ID_LIST = {{
    {"E00", "C21", "E01", "C22", "E02", "C23", ID_TYPE_NEXT_CUSTOMER},
    {"C31", Payment(AcquiredDataManager::REPAYMENT_100), "C32", "C33", ID_TYPE_NEXT_CUSTOMER},
    {"C01", "C02", "C03", "C04", ID_TYPE_ORDER},
    {"C11", Payment(AcquiredDataManager::REPAYMENT_1000), "C12", "C13", ID_TYPE_ORDER},
}};

void RepaymentUI::Awake()
{
    SingleInstance::Awake();
    m_Animator = engine::Ref<engine::Animator>(GetSceneObject().GetComponent<engine::Animator>());
    m_PanelGroup = engine::Ref<engine::PanelGroup>(GetSceneObject().GetComponent<engine::PanelGroup>());
}

void RepaymentUI::Start()
{
    // No script runs yet, so the refresh also switches the next control and its hint off.
    Hide();
    RefreshNextControl();
}

bool RepaymentUI::IsShown() const
{
    const engine::PanelGroup* panel = m_PanelGroup.Get();
    // Input blocking stands for the whole state, because Show and Hide set it together with the
    // alpha. Without a panel the screen counts as not shown.
    return panel != nullptr && panel->BlocksInput();
}

void RepaymentUI::Show(EVENT_TYPE _type)
{
    // START_100 is 1 and picks row 0; NONE becomes -1 and is turned away before anything changes.
    const auto index = static_cast<std::int32_t>(_type) - 1;
    if (index < 0 || index >= static_cast<std::int32_t>(CHAT_EVENT_ID_LIST.size()))
    {
        return;
    }
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(1.0f);
        panel->SetBlocksInput(true);
    }
    // Stays set after the script has ended; EndRepaymentEvent is what clears it.
    m_IsProcessing = true;
    // Advance raises the index before reading, so -1 makes entry 0 the first one played. The
    // index, the list and both flags must be set before PushNext, which does nothing unless the
    // script counts as waiting.
    m_ChatIndex = -1;
    m_ChatNumberList = CHAT_EVENT_ID_LIST[static_cast<std::size_t>(index)];
    m_IsScriptRunning = true;
    m_IsStagePlaying = false;
    PushNext();
}

// Touches the panel only; a running script has to be ended separately through EndScript.
void RepaymentUI::Hide()
{
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(0.0f);
        panel->SetBlocksInput(false);
    }
}

void RepaymentUI::PushNext()
{
    // A tap queued behind the last chat, or one while a stage plays, must not move the script on.
    if (!IsWaitingForNext())
    {
        return;
    }
    Advance();
}

void RepaymentUI::NextStep()
{
    PushNext();
}

// Loops because some entries need no wait. In the CLEARED_100 script the first call shows C31 and
// returns; the next tap takes the payment and goes straight on to show C32 within the same call.
// Every return either leaves the script waiting on a chat or stage, or has ended it.
void RepaymentUI::Advance()
{
    while (true)
    {
        m_ChatIndex += 1;
        if (m_ChatIndex >= static_cast<std::int32_t>(m_ChatNumberList.size()))
        {
            EndRepaymentUI();
            return;
        }
        const std::string id = m_ChatNumberList[static_cast<std::size_t>(m_ChatIndex)];
        if (id == ID_TYPE_ORDER)
        {
            // The script is ended before the order screen opens, so a tap arriving afterwards
            // finds nothing waiting.
            EndScript();
            SetIsShow(false);
            FireHide();
            Hide();
            ShowOrderScreen();
            return;
        }
        if (id == ID_TYPE_NEXT_CUSTOMER)
        {
            EndScript();
            if (AcquiredDataManager* acquired = AcquiredDataManager::Instance)
            {
                const int step = acquired->Repayment100EventStep();
                // The saved event moves on from these two steps only; at any other step this end
                // leaves it as it stands.
                if (step == AcquiredDataManager::REPAYMENT_STEP_STAERT ||
                    step == AcquiredDataManager::REPAYMENT_STEP_REPAYED)
                {
                    acquired->NextStepRepayment100Event();
                }
            }
            SetIsShow(false);
            FireHide();
            Hide();
            if (StageManager::Instance != nullptr)
            {
                StageManager::Instance->RepaymentPartnerExit();
            }
            return;
        }
        if (StartsWith(id, ID_TYPE_EVENT))
        {
            // Chat pictures still up from the previous entry are put away before the stage begins.
            if (IsShowParam())
            {
                SetIsShow(false);
                FireHide();
            }
            EventAnimation(id);
            // Without an animation object there is no stage to wait for: the script goes on.
            if (m_IsStagePlaying)
            {
                RefreshNextControl();
                return;
            }
            continue;
        }
        if (StartsWith(id, ID_TYPE_REPAYMENT))
        {
            Repayment(id);
            continue;
        }
        if (StartsWith(id, ID_TYPE_CHAT))
        {
            UpdateChatWindow(id);
            // The first chat, or one after a stage, finds IsShow false and sets it. Between two
            // chats in a row it stays true and only the trigger fires.
            if (IsShowParam())
            {
                FireHide();
            }
            else
            {
                SetIsShow(true);
            }
            RefreshNextControl();
            return;
        }
        // An entry of no known kind closes the script just as the end of the list does.
        EndRepaymentUI();
        return;
    }
}

void RepaymentUI::UpdateChatWindow(const std::string& _id)
{
    // "C21" leaves "21", which loads "Chat/img_chat_me_21" and "Chat/img_chat_partner_21", the
    // same paths ChatTexts::PicturePath gives for me_21 and partner_21. Both sides are set on
    // every chat, so no picture from the one before stays behind.
    const std::string number = Without(_id, ID_TYPE_CHAT);
    engine::ResourceLoader& loader = engine::ResourceLoader::For(GetWorld());
    const auto show = [&](const engine::Ref<engine::Image>& _window, const char* _base)
    {
        engine::Image* image = _window.Get();
        if (image == nullptr)
        {
            return;
        }
        image->SetSprite(loader.LoadSprite(std::string(_base) + number));
        // A missing picture leaves that side empty rather than a blank box.
        image->SetEnabled(image->GetSprite() != nullptr);
    };
    show(m_ChatMeWindow, CHAT_IMG_ME_FILENAME_BASE);
    show(m_ChatPartnerWindow, CHAT_IMG_PARTNER_FILENAME_BASE);
}

void RepaymentUI::Repayment(const std::string& _id)
{
    const std::string digits = Without(_id, ID_TYPE_REPAYMENT);
    int amount = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    // The number has to use up the whole string: "12x" parses as 12 but stops at the x and is
    // refused. After a refusal nothing is paid, and Advance still goes on to the next entry.
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
    {
        engine::Log::Error("RepaymentUI: no amount in the payment entry " + _id);
        return;
    }
    if (AcquiredDataManager* acquired = AcquiredDataManager::Instance)
    {
        // One write for the payment and its step: a kill in between would leave the debt open with
        // the money gone, and the partner would take it again.
        const AcquiredDataManager::SaveTogether payment(*acquired);
        // Sales are lowered by adding the negative amount. An amount matching neither debt would
        // lower them without moving an event step.
        acquired->AddSales(-amount);
        if (amount == AcquiredDataManager::REPAYMENT_1000)
        {
            acquired->NextStepRepayment1000Event();
        }
        else if (amount == AcquiredDataManager::REPAYMENT_100)
        {
            acquired->NextStepRepayment100Event();
        }
    }
    if (SalesAmountUI::Instance != nullptr)
    {
        SalesAmountUI::Instance->StartAdd();
    }
}

// Reports success only through m_IsStagePlaying, which Advance reads right after the call. A
// missing template, OrderUnit or copy, or an unknown stage number, leaves it false and the script
// skips the entry.
void RepaymentUI::EventAnimation(const std::string& _id)
{
    const std::string stage = Without(_id, ID_TYPE_EVENT);
    if (stage == "00")
    {
        const engine::SceneObject* base = m_Repayment100EventBase.Get();
        if (base == nullptr || OrderUnit::Instance == nullptr)
        {
            return;
        }
        game::EventAnimation* copy = SceneObjectExtension::CloneObject<game::EventAnimation>(
            *base, &OrderUnit::Instance->GetTransform(), "");
        if (copy == nullptr)
        {
            return;
        }
        m_Repayment100Event = engine::Ref<game::EventAnimation>(copy);
        copy->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        // The copy sits under OrderUnit, not under this screen, so the callback holds a Ref and
        // tests it before use.
        copy->SetAnimaEndProcess(
            [self = engine::Ref<RepaymentUI>(this)](int _step)
            {
                if (RepaymentUI* ui = self.Get())
                {
                    ui->EventAnimaEnd(_step);
                }
            });
        m_IsStagePlaying = true;
    }
    else if (stage == "01" || stage == "02")
    {
        if (game::EventAnimation* animation = m_Repayment100Event.Get())
        {
            // NextStep counts up by one and is not told the stage number, so stages 01 and 02
            // depend on the entries running in script order after 00 has made the copy.
            animation->NextStep();
            m_IsStagePlaying = true;
        }
    }
}

void RepaymentUI::EventAnimaEnd(int /*_step*/)
{
    // Only the end of the stage the script waits on moves it; a stray or repeated one is ignored.
    if (!m_IsScriptRunning || !m_IsStagePlaying)
    {
        return;
    }
    // Cleared first, because PushNext refuses to move while a stage counts as playing.
    m_IsStagePlaying = false;
    PushNext();
}

void RepaymentUI::EndRepaymentUI()
{
    EndScript();
    SetIsShow(false);
    FireHide();
    Hide();
    ShowOrderScreen();
    if (game::EventAnimation* animation = m_Repayment100Event.Get())
    {
        // Removed at the end of the frame, so a call from inside its own animation event is safe.
        animation->GetSceneObject().Destroy();
        // Destruction is deferred, so the reference is dropped at once to keep later calls from
        // reaching the dying copy.
        m_Repayment100Event = nullptr;
    }
}

// With both flags down, PushNext and EventAnimaEnd return early until Show starts another script.
void RepaymentUI::EndScript()
{
    m_IsScriptRunning = false;
    m_IsStagePlaying = false;
    RefreshNextControl();
}

// Derives the control's state from the script flags, so it has to run again after they change.
// Button and hint are each optional.
void RepaymentUI::RefreshNextControl()
{
    const bool waiting = IsWaitingForNext();
    if (engine::Button* button = m_NextButton.Get())
    {
        button->SetInteractable(waiting);
    }
    if (engine::SceneObject* hint = m_NextHint.Get())
    {
        hint->SetActive(waiting);
    }
}

bool RepaymentUI::IsShowParam() const
{
    const engine::Animator* animator = m_Animator.Get();
    // Without an animator this reads as not shown, and the chat pictures still change through
    // UpdateChatWindow.
    return animator != nullptr && animator->GetBool(BOOL_PARAM_IS_SHOW);
}

void RepaymentUI::SetIsShow(bool _value)
{
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(BOOL_PARAM_IS_SHOW, _value);
    }
}

void RepaymentUI::FireHide()
{
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(TRIGGER_PARAM_HIDE);
    }
}

}  // namespace game
