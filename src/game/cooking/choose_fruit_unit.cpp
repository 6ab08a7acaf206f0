// ChooseFruitUnit: picking, dragging and letting go of fruit, the counts, and the end of the step.
#include "game/cooking/choose_fruit_unit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/cooking/choose_fruit_ui.h"
#include "game/cooking/fruit.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/layer_define.h"
#include "game/foundation/scene_object_extension.h"
#include "game/input/drag_input_manager.h"
#include "game/screens/evaluation_face_ui.h"
#include "game/screens/reward_ui.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{
// Lets the player drag fruit into a pot until the order is met or the time is up, then slides the
// pot away and moves the stage on. Play turns the pointer state into pick, move or release each
// frame; a fruit is either held in m_CatchFruit or listed in m_ChooseList, and each release
// recounts the list. ChangeEndEffect, reached from a completed order or from the screen's timer,
// hands the tally to the stage. Endeffect then works through its steps on the physics tick.
constexpr std::size_t FRUIT_TYPE_COUNT = static_cast<std::size_t>(FRUIT_TYPE::TYPE_MAX_COUNT);
}  // namespace

// ---- preparing -------------------------------------------------------------------------------

void ChooseFruitUnit::Init()
{
    ResetPot();
    BaseUnit::Init();
}

void ChooseFruitUnit::BeforeStartInit()
{
    BaseUnit::BeforeStartInit();
    ResetPot();
}

// Serves both Init and BeforeStartInit, so the step starts clean whether it is entered anew or
// abandoned halfway. The pot has to be reactivated as well as moved back, because SlidePot leaves
// it inactive at its end target.
void ChooseFruitUnit::ResetPot()
{
    RemoveChosen();
    // A copy still held when the step is reset (a back offer taken mid-drag) goes too.
    RemoveCatchFruit();
    if (engine::Transform* pot = m_Pot.Get())
    {
        pot->GetSceneObject().SetActive(true);
        pot->SetLocalPosition(POT_START_POSITION);
    }
    m_InPotTime = -1.0f;
}

// The list holds copies made by PickFruit, so destroying them leaves the box's own fruit in place.
// A reference whose fruit is already gone is skipped.
void ChooseFruitUnit::RemoveChosen()
{
    for (const engine::Ref<Fruit>& fruit : m_ChooseList)
    {
        if (fruit)
        {
            fruit->GetSceneObject().Destroy();
        }
    }
    m_ChooseList.clear();
}

void ChooseFruitUnit::RemoveCatchFruit()
{
    if (Fruit* held = m_CatchFruit.Get())
    {
        held->GetSceneObject().Destroy();
    }
    m_CatchFruit = nullptr;
}

// ---- phases ----------------------------------------------------------------------------------

void ChooseFruitUnit::ChangeStart()
{
    // Show sets the timer's start before ChangePlay switches to PLAY, the state in which the
    // screen's Update lets the timer run.
    BaseUnit::ChangeStart();
    if (ChooseFruitUI::Instance != nullptr)
    {
        ChooseFruitUI::Instance->Show();
    }
    // No start effect: play begins at once.
    ChangePlay();
}

void ChooseFruitUnit::ChangePlay()
{
    BaseUnit::ChangePlay();
    if (StageManager::Instance != nullptr && StageManager::Instance->OrderData() != nullptr)
    {
        AnalyticsPluginManager::Instance(GetSceneObject().GetWorld())
            .TrackEventCookingStep(StageManager::Instance->OrderName(),
                                   std::string(CookingStepName(COOKING_STEP::CHOOSE_INFREDIENTS)));
    }
}

void ChooseFruitUnit::ChangeEndEffect()
{
    // Time up with a fruit in the hand: it is not counted.
    RemoveCatchFruit();
    auto tally = std::make_shared<std::vector<FillingMaterial>>();
    for (const engine::Ref<Fruit>& fruit : m_ChooseList)
    {
        if (!fruit)
        {
            continue;
        }
        fruit->Fall();
        // Entries appear in the order their type was first chosen: fruit of types A, B, A gives
        // {A, 2}, {B, 1}. An empty pot gives an empty list, not null.
        const auto found =
            std::find_if(tally->begin(), tally->end(),
                         [&](const FillingMaterial& _entry) { return _entry.Type == fruit->Type(); });
        if (found != tally->end())
        {
            ++found->Count;
        }
        else
        {
            tally->push_back(FillingMaterial{fruit->Type(), 1});
        }
    }
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->SetMakingMaterialList(tally);
        if (EvaluationFaceUI::Instance != nullptr)
        {
            EvaluationFaceUI::Instance->Show(StageManager::Instance->GetCreamTasteResult());
        }
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Hide();
    }
    // The state is switched last, after the fruit have been told to fall; Endeffect waits for them
    // to land.
    BaseUnit::ChangeEndEffect();
}

void ChooseFruitUnit::ChangeEnd()
{
    if (ChooseFruitUI::Instance != nullptr)
    {
        ChooseFruitUI::Instance->Hide();
    }
    BaseUnit::ChangeEnd();
}

// ---- play ------------------------------------------------------------------------------------

void ChooseFruitUnit::Play()
{
    // The unit's own phase is not enough: the stage must also be at this step before the pointer
    // is read.
    if (StageManager::Instance == nullptr || StageManager::Instance->State != STAGE_STATE::CHOOSE_FRUIT)
    {
        return;
    }
    PointerInfo* pointer =
        DragInputManager::Instance != nullptr ? DragInputManager::Instance->GetPointerInfo() : nullptr;
    const engine::Camera* camera = m_Camera.Get();
    if (pointer == nullptr || camera == nullptr)
    {
        return;
    }
    // Kept in a member because both MoveCatchFruit and PickFruit cast along it.
    m_ChooseRay = camera->ScreenPointToRay(pointer->Position);
    switch (pointer->State)
    {
        // A resting finger still moves the fruit, since the step per frame is limited and the
        // fruit may not have caught up yet.
        case POINTER_STATE::STAY:
        case POINTER_STATE::DRAG:
            MoveCatchFruit();
            break;
        case POINTER_STATE::BEGIN:
            PickFruit();
            break;
        // NONE releases too, so a fruit is not left in the hand if no END is seen. With empty
        // hands ReleaseFruit returns at once.
        case POINTER_STATE::NONE:
        case POINTER_STATE::END:
            ReleaseFruit();
            break;
    }
}

void ChooseFruitUnit::MoveCatchFruit()
{
    Fruit* held = m_CatchFruit.Get();
    if (held == nullptr)
    {
        return;
    }
    const std::optional<engine::RaycastHit> hit =
        engine::PhysicsWorld::For(GetSceneObject().GetWorld())
            .Raycast(m_ChooseRay, RAY_DISTANCE, LayerDefine::LAYER_MASK_SWIPE_INPUT);
    if (!hit)
    {
        return;
    }
    engine::Transform& transform = held->GetTransform();
    // Only x and z follow the finger; the height stays the fruit's own. A hit at (2, 0, 5) with
    // the fruit at height 3 gives the target (2, 3, 5).
    const engine::Vector3 target(hit->point.x, transform.Position().y, hit->point.z);
    transform.SetPosition(engine::Vector3::MoveTowards(transform.Position(), target, CATCH_MOVE_PER_FRAME));
}

void ChooseFruitUnit::PickFruit()
{
    // One fruit at a time: a new press is ignored while one is held.
    if (m_CatchFruit)
    {
        return;
    }
    engine::PhysicsWorld::For(GetSceneObject().GetWorld())
        .RaycastAll(m_ChooseRay, RAY_DISTANCE, LayerDefine::LAYER_MASK_FRUIT, m_Hits);
    if (m_Hits.empty() || !m_Hits.front().collider)
    {
        return;
    }
    // The Fruit component is looked up on the parent of the object that carries the collider, not
    // on that object itself.
    const engine::SceneObject* holder = m_Hits.front().collider->GetSceneObject().Parent();
    Fruit* fruit = holder != nullptr ? holder->GetComponent<Fruit>() : nullptr;
    if (fruit == nullptr)
    {
        return;
    }
    // Being listed, compared by identity and not by type, is what tells a fruit in the pot from
    // one to be copied.
    const auto listed =
        std::find_if(m_ChooseList.begin(), m_ChooseList.end(),
                     [fruit](const engine::Ref<Fruit>& _chosen) { return _chosen.Get() == fruit; });
    if (listed != m_ChooseList.end())
    {
        // Taken out of the pot again.
        m_ChooseList.erase(listed);
        // The screen's count does not drop yet; it is refreshed by CheckChoose on release.
        m_CatchFruit = fruit;
    }
    else
    {
        // A fruit of the box: the finger takes a copy; the box keeps its own.
        Fruit* copy = SceneObjectExtension::CloneObject<Fruit>(fruit->GetSceneObject(), &GetTransform(), "");
        if (copy == nullptr)
        {
            return;
        }
        engine::Transform& from = fruit->GetTransform();
        engine::Transform& to = copy->GetTransform();
        to.SetPosition(from.Position());
        to.SetRotation(from.Rotation());
        to.SetLocalScale(from.LocalScale());
        m_CatchFruit = copy;
    }
    if (ChooseFruitUI::Instance != nullptr)
    {
        ChooseFruitUI::Instance->SetFingerShow(false);
    }
    m_CatchFruit->Catch();
}

void ChooseFruitUnit::ReleaseFruit()
{
    Fruit* held = m_CatchFruit.Get();
    if (held == nullptr)
    {
        return;
    }
    held->StartReturn();
    // Only a fruit that is in the pot at this moment joins the list, and so the count and the
    // tally.
    if (held->IsInPot)
    {
        m_ChooseList.emplace_back(held);
    }
    // Must be cleared before ChangeEndEffect below, which destroys whatever is still held: the
    // last fruit, just added to the pot, would be lost and missing from the tally.
    m_CatchFruit = nullptr;
    if (CheckChoose())
    {
        ChangeEndEffect();
    }
    else if (ChooseFruitUI::Instance != nullptr)
    {
        ChooseFruitUI::Instance->SetFingerShow(true);
    }
}

// Does two jobs: it pushes the current counts to the screen, then reports whether the order is
// met. ReleaseFruit depends on both.
bool ChooseFruitUnit::CheckChoose()
{
    std::array<int, FRUIT_TYPE_COUNT> counts{};
    for (const engine::Ref<Fruit>& fruit : m_ChooseList)
    {
        // A reference whose fruit is gone gets the index one past the last type, so the range
        // check below drops it.
        const auto index = fruit ? static_cast<std::size_t>(fruit->Type()) : FRUIT_TYPE_COUNT;
        if (index < FRUIT_TYPE_COUNT)
        {
            ++counts[index];
        }
    }
    if (ChooseFruitUI::Instance != nullptr)
    {
        // Types with a count of 0 are sent as well, so a row falls back to 0 when its last fruit
        // is taken out.
        for (std::size_t type = 0; type < FRUIT_TYPE_COUNT; ++type)
        {
            ChooseFruitUI::Instance->SetChooseCount(static_cast<FRUIT_TYPE>(type), counts[type]);
        }
    }
    if (StageManager::Instance == nullptr || StageManager::Instance->OrderData() == nullptr)
    {
        return false;
    }
    // For an order of 2 A and 1 B, counts of 2 A and 0 B fail at B, while 3 A and 1 B pass.
    for (const FillingMaterial& entry : *StageManager::Instance->OrderFillingMaterialList())
    {
        const auto index = static_cast<std::size_t>(entry.Type);
        if (index < FRUIT_TYPE_COUNT && counts[index] < entry.Count)
        {
            return false;
        }
    }
    // More than ordered, or fruit nobody ordered, does not hold the step up.
    return true;
}

// Returns the first live fruit of that type in m_FruitList, or null if there is none, so callers
// must check.
Fruit* ChooseFruitUnit::GetBaseFruit(FRUIT_TYPE _type) const
{
    for (const engine::Ref<Fruit>& fruit : m_FruitList)
    {
        if (fruit && fruit->Type() == _type)
        {
            return fruit.Get();
        }
    }
    return nullptr;
}

// ---- end effect ------------------------------------------------------------------------------

void ChooseFruitUnit::Endeffect()
{
    switch (m_EndEffectStep)
    {
        case 0:
        {
            // An empty list passes at once, so running out of time without any fruit does not
            // stall here. Fruit that no longer exist count as landed.
            const bool landed = std::all_of(m_ChooseList.begin(), m_ChooseList.end(),
                                            [](const engine::Ref<Fruit>& _fruit)
                                            { return !_fruit || _fruit->IsBottomToPot; });
            if (landed)
            {
                m_InPotTime = Time().time;
                m_EndEffectStep = 1;
            }
            break;
        }
        case 1:
            // Holds the pot still for IN_POT_WAIT after the landing before it slides.
            if (Time().time - m_InPotTime >= IN_POT_WAIT)
            {
                m_EndEffectStep = 2;
            }
            break;
        case 2:
            SlidePot();
            break;
        default:
            break;
    }
}

void ChooseFruitUnit::SlidePot()
{
    engine::Transform* pot = m_Pot.Get();
    if (pot == nullptr)
    {
        return;
    }
    // Moves a fixed distance per physics step, so the slide's speed does not depend on the frame
    // rate.
    pot->SetLocalPosition(
        engine::Vector3::MoveTowards(pot->LocalPosition(), m_PotEndTarget, POT_MOVE_PER_STEP));
    // Within this distance the pot is snapped to the exact target and the step finishes.
    if (engine::Vector3::Distance(pot->LocalPosition(), m_PotEndTarget) < POT_ARRIVED_DISTANCE)
    {
        pot->SetLocalPosition(m_PotEndTarget);
        pot->GetSceneObject().SetActive(false);
        if (StageManager::Instance != nullptr)
        {
            StageManager::Instance->NextSqueezeFilling();
        }
        // Hides the screen and sets END, for which FixedUpdate runs no body, so the stage is
        // advanced once per slide.
        ChangeEnd();
    }
}

}  // namespace game
