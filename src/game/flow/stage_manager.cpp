// StageManager: the order set-up, the transitions, the material colours and the camera move.
#include "game/flow/stage_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/color_utility.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/box_macaron_unit.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/order_unit.h"
#include "game/cooking/oven_in_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/customers/human_manager.h"
#include "game/foundation/stage_object_define.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/table_data_manager.h"

namespace game
{

namespace
{
// Runs one order at a time as a state machine on two clocks. Update only waits for a customer and
// sets up the order; the other stages change when a Next method is called, which sets the state
// and restarts the camera move. FixedUpdate carries out that move in three phases, and the last
// one starts the unit of the current stage. Dough and cream are painted from the making record on
// entry to the two squeeze stages, so the record must be filled before those calls.
constexpr float CAMERA_MOVE_PER_STEP = 0.5f;
// Share of the remaining angle covered per step, so the turn slows as it closes in: 90 degrees
// left becomes 72, then 57.6. Such a turn only approaches its target, hence the arrival tolerance
// and the final snap in Turn.
constexpr float CAMERA_TURN_FRACTION = 0.2f;
constexpr float FIELD_OF_VIEW_PER_STEP = 1.0f;
constexpr float CAMERA_ARRIVED_DISTANCE = 0.05f;
constexpr float CAMERA_ARRIVED_YAW = 0.1f;
constexpr float FIELD_OF_VIEW_ARRIVED = 0.01f;

// A unit type with no instance is skipped, so the transition still goes through.
template <class Unit>
void PrepareUnit()
{
    if (Unit::Instance != nullptr)
    {
        Unit::Instance->BeforeStartInit();
    }
}

// The table entry for a mix, or nullptr for counts outside 0..2 (which have no entry).
const char* DoughColorText(const ColorParam& _color)
{
    auto inRange = [](std::int32_t _count) { return _count >= 0 && _count <= 2; };
    if (!inRange(_color.Red) || !inRange(_color.Yellow) || !inRange(_color.Blue))
    {
        engine::Log::Error("Dough colour has no table entry: Red " + std::to_string(_color.Red) + " Yellow " +
                           std::to_string(_color.Yellow) + " Blue " + std::to_string(_color.Blue));
        return nullptr;
    }
    // The table is indexed red, yellow, blue, while ColorParam declares red, blue, yellow: Red 1,
    // Yellow 0, Blue 2 reads [1][0][2]. The range check above also keeps a negative count from
    // becoming a huge index in the casts.
    return StageObjectDefine::DOUGH_COLOR_TABLE[static_cast<std::size_t>(_color.Red)]
                                               [static_cast<std::size_t>(_color.Yellow)]
                                               [static_cast<std::size_t>(_color.Blue)];
}

// Without a table entry the material keeps its colour, and no null text reaches PaintMaterial,
// which builds a string from it when parsing fails.
void PaintDough(engine::Material* _material, const ColorParam& _color)
{
    if (const char* text = DoughColorText(_color))
    {
        StageManager::PaintMaterial(_material, text);
    }
}
}  // namespace

bool StageManager::PaintMaterial(engine::Material* _material, const char* _htmlColor)
{
    engine::Color parsed;
    // Parsing comes before the material check, so bad text is reported even with no material. A
    // true result means the text was readable, not that something was painted.
    if (!engine::ColorUtility::TryParseHtmlString(_htmlColor, parsed))
    {
        engine::Log::Error(std::string("Failed Parse Color : ") + _htmlColor);
        return false;
    }
    if (_material != nullptr)
    {
        _material->SetColor(parsed);
    }
    return true;
}

// The making record exists from the start because the setters and RestartInit dereference it
// unchecked. The order stays null until InitState or SetOrderData supplies one.
StageManager::StageManager() : m_MakingData(std::make_shared<MacaronData>()) {}

StageManager::~StageManager() = default;

void StageManager::SetMaterials(std::shared_ptr<engine::Material> _doughUpper,
                                std::shared_ptr<engine::Material> _doughLower,
                                std::shared_ptr<engine::Material> _filling)
{
    m_DoughUpperMaterial = std::move(_doughUpper);
    m_DoughLowerMaterial = std::move(_doughLower);
    m_FillingMaterial = std::move(_filling);
}

// ---- frame step ------------------------------------------------------------------------------

void StageManager::Update()
{
    switch (State)
    {
        case STAGE_STATE::NEXT_WAIT:
            NextWait();
            break;
        case STAGE_STATE::INIT:
            InitState();
            break;
        default:
            break;
    }
}

// Dropping the old order is what makes InitState fetch a new recipe, as it does so only when there
// is none.
void StageManager::NextWait()
{
    if (HumanManager::Instance != nullptr && HumanManager::Instance->IsCurrentHumanOrder())
    {
        m_OrderData = nullptr;
        State = STAGE_STATE::INIT;
    }
}

void StageManager::InitState()
{
    // An order set beforehand through SetOrderData is kept. The recipe is fetched before the units
    // run Init, so it is already there for them to read.
    if (m_OrderData == nullptr && TableDataManager::Instance != nullptr)
    {
        m_OrderData = TableDataManager::Instance->NowRecipe();
    }
    GetTransform().SetPosition(engine::Vector3::Zero());
    for (const engine::Ref<BaseUnit>& unit : m_UnitList)
    {
        if (unit)
        {
            unit->Init();
        }
    }
    // The camera is placed at the first unit directly, so a new order does not begin with a sweep
    // from the last station.
    if (BaseUnit* first = UnitAt(0); first != nullptr && m_MainCamera)
    {
        engine::Transform& camera = m_MainCamera->GetTransform();
        camera.SetPosition(first->CameraPos());
        camera.SetEulerAngles(first->CameraRotaion());
    }
    State = STAGE_STATE::TAKE_ORDER;
    // The move still runs its phases although the camera is already in place, because only the
    // last phase calls ChangeStart on the unit.
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

// ---- making record ---------------------------------------------------------------------------

void StageManager::SetMakingColor(bool _isDefColor, std::shared_ptr<ColorParam> _fotter,
                                  std::shared_ptr<ColorParam> _upper)
{
    // SetDoughColors and GetColorResult dereference these pointers unchecked, so the lower one
    // must not be null, nor the upper one when the order has two colours.
    m_MakingData->IsDifferentColor = _isDefColor;
    m_MakingData->ColorParam = std::move(_fotter);
    m_MakingData->UpperColorParam = std::move(_upper);
}

void StageManager::SetMakingSqueezeDoughSize(std::shared_ptr<std::vector<float>> _doughSizeList)
{
    m_MakingData->DoughSizeList = std::move(_doughSizeList);
}

void StageManager::SetMakingMaterialList(std::shared_ptr<std::vector<FillingMaterial>> _list)
{
    m_MakingData->FillingMaterialList = std::move(_list);
}

void StageManager::SetMakingSetMakingSqueezeFillingSize(std::shared_ptr<std::vector<float>> _fillingSizeList)
{
    m_MakingData->FillingSizeList = std::move(_fillingSizeList);
}

// ---- transitions -----------------------------------------------------------------------------

void StageManager::NextMakeColor()
{
    PrepareUnit<MakeColorUnit>();
    State = STAGE_STATE::MAKE_COLOR;
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::NextSqueezeDough()
{
    SetDoughColors();
    PrepareUnit<SqueezeDougUnit>();
    State = STAGE_STATE::SQUEEZE_DOUGH;
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::NextOvenIn()
{
    PrepareUnit<OvenInUnit>();
    State = STAGE_STATE::OVEN_IN;
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::NextChooseMaterial()
{
    PrepareUnit<ChooseFruitUnit>();
    State = STAGE_STATE::CHOOSE_FRUIT;
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::NextSqueezeFilling()
{
    SetFillingColor();
    PrepareUnit<SqueezeFllingUnit>();
    State = STAGE_STATE::SQUEEZE_FILLING;
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::NextMacaronInBox()
{
    PrepareUnit<BoxMacaronUnit>();
    State = STAGE_STATE::BOX_MACARON;
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::NextResult()
{
    // The state first, so the order unit prepares itself for the result, not for taking the order.
    State = STAGE_STATE::RESULT;
    PrepareUnit<OrderUnit>();
    CameraTurnState = CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW;
}

void StageManager::RestartInit()
{
    m_MakingData->Reset();
    if (AcquiredDataManager::Instance != nullptr)
    {
        AcquiredDataManager::Instance->UpdateUpgradeItem();
    }
    State = STAGE_STATE::NEXT_WAIT;
}

void StageManager::RepaymentPartnerExit()
{
    // The state is set before the customer is told to leave, so code run by that call already sees
    // NEXT_WAIT. Unlike RestartInit, this leaves the making record as it is.
    State = STAGE_STATE::NEXT_WAIT;
    if (HumanManager::Instance != nullptr)
    {
        HumanManager::Instance->CurrentHumanExit(true);
    }
}

// ---- colours ---------------------------------------------------------------------------------

void StageManager::SetDoughColors()
{
    // The lower dough goes first, because with a single colour the upper one copies whatever the
    // lower material holds by then. The order decides whether there are two colours, not the flag
    // in the making record.
    PaintDough(m_DoughLowerMaterial.get(), *m_MakingData->ColorParam);
    if (m_OrderData != nullptr && m_OrderData->IsDifferentColor)
    {
        PaintDough(m_DoughUpperMaterial.get(), *m_MakingData->UpperColorParam);
    }
    else if (m_DoughUpperMaterial != nullptr && m_DoughLowerMaterial != nullptr)
    {
        m_DoughUpperMaterial->SetColor(m_DoughLowerMaterial->GetColor());
    }
}

void StageManager::SetFillingColor()
{
    int red = 255;
    int green = 255;
    int blue = 255;
    for (const FillingMaterial& entry : *m_MakingData->FillingMaterialList)
    {
        const FillingColorData& take = StageObjectDefine::FILLING_COLOR_TABLE[static_cast<std::size_t>(entry.Type)];
        for (int piece = 0; piece < entry.Count; ++piece)
        {
            // Each channel stops at 64, so many pieces darken the cream without turning it black.
            // With 50 taken per piece a channel goes 255, 205, 155, 105, then 64 instead of 55.
            red = std::max(64, red - take.R);
            green = std::max(64, green - take.G);
            blue = std::max(64, blue - take.B);
        }
    }
    if (m_FillingMaterial != nullptr)
    {
        m_FillingMaterial->SetColor(engine::Color(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                                                  static_cast<float>(blue) / 255.0f, 1.0f));
    }
}

// ---- units -----------------------------------------------------------------------------------

int StageManager::UnitIndexOf(STAGE_STATE _state)
{
    if (_state == STAGE_STATE::INIT || _state == STAGE_STATE::NEXT_WAIT)
    {
        return -1;
    }
    // The result is shown by the order unit, so RESULT shares index 0 with TAKE_ORDER. The other
    // stages follow their values: MAKE_COLOR gives 1 and BOX_MACARON 6.
    if (_state == STAGE_STATE::RESULT)
    {
        _state = STAGE_STATE::TAKE_ORDER;
    }
    return static_cast<int>(_state) - 1;
}

BaseUnit* StageManager::UnitAt(int _index) const
{
    if (_index < 0 || _index >= static_cast<int>(m_UnitList.size()))
    {
        return nullptr;
    }
    return m_UnitList[static_cast<std::size_t>(_index)].Get();
}

COOKING_STEP StageManager::GetNowCookingStep() const
{
    const BaseUnit* unit = UnitAt(UnitIndexOf(State));
    return unit != nullptr ? unit->CookingStep() : COOKING_STEP::NONE;
}

// ---- camera move -----------------------------------------------------------------------------

void StageManager::FixedUpdate()
{
    if (CameraTurnState != CAMERA_TURN_STATE::NONE)
    {
        MoveCamera();
    }
}

void StageManager::MoveCamera()
{
    engine::Camera* camera = m_MainCamera.Get();
    BaseUnit* unit = UnitAt(UnitIndexOf(State));
    // With no camera or no unit, as during NEXT_WAIT, the phase is kept, so the move resumes once
    // both are there.
    if (camera == nullptr || unit == nullptr)
    {
        return;
    }
    // These are separate checks in phase order rather than a switch: a phase that finishes has
    // already advanced CameraTurnState, so the next one begins in the same physics step.
    if (CameraTurnState == CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW && !ReturnFieldOfView(*camera))
    {
        return;
    }
    if (CameraTurnState == CAMERA_TURN_STATE::TURN && !Turn(*camera, *unit))
    {
        return;
    }
    if (CameraTurnState == CAMERA_TURN_STATE::SET_FIELD_OF_VIEW)
    {
        SetFieldOfView(*camera, *unit);
    }
}

bool StageManager::ReturnFieldOfView(engine::Camera& _camera)
{
    // MoveTowards stops at its target instead of passing it: from 90 to 87.3 the steps give 89,
    // 88, 87.3.
    _camera.SetFieldOfView(
        engine::Mathf::MoveTowards(_camera.FieldOfView(), m_DefaultFieldofView, FIELD_OF_VIEW_PER_STEP));
    if (std::abs(_camera.FieldOfView() - m_DefaultFieldofView) < FIELD_OF_VIEW_ARRIVED)
    {
        _camera.SetFieldOfView(m_DefaultFieldofView);
        CameraTurnState = CAMERA_TURN_STATE::TURN;
        return true;
    }
    return false;
}

bool StageManager::Turn(engine::Camera& _camera, const BaseUnit& _unit)
{
    engine::Transform& transform = _camera.GetTransform();
    const engine::Quaternion target = engine::Quaternion::Euler(_unit.CameraRotaion());
    // The position moves at a constant 0.5 per step, so 10 units take 20 steps, while the rotation
    // below eases out.
    transform.SetPosition(engine::Vector3::MoveTowards(transform.Position(), _unit.CameraPos(), CAMERA_MOVE_PER_STEP));
    transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(), target, CAMERA_TURN_FRACTION));
    const engine::Quaternion remaining = target * engine::Quaternion::Inverse(transform.Rotation());
    const bool arrived = engine::Vector3::Distance(transform.Position(), _unit.CameraPos()) < CAMERA_ARRIVED_DISTANCE;
    if (arrived && remaining.EulerAngles().y < CAMERA_ARRIVED_YAW)
    {
        transform.SetPosition(_unit.CameraPos());
        transform.SetEulerAngles(_unit.CameraRotaion());
        CameraTurnState = CAMERA_TURN_STATE::SET_FIELD_OF_VIEW;
        return true;
    }
    return false;
}

void StageManager::SetFieldOfView(engine::Camera& _camera, BaseUnit& _unit)
{
    _camera.SetFieldOfView(engine::Mathf::MoveTowards(_camera.FieldOfView(), _unit.FieldofView(), FIELD_OF_VIEW_PER_STEP));
    if (std::abs(_camera.FieldOfView() - _unit.FieldofView()) < FIELD_OF_VIEW_ARRIVED)
    {
        // NONE is set before ChangeStart, so if that call starts another transition, its new
        // camera phase is not overwritten. It also ends the move, so ChangeStart runs once per
        // move.
        CameraTurnState = CAMERA_TURN_STATE::NONE;
        _unit.ChangeStart();
    }
}

}  // namespace game
