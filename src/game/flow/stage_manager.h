// StageManager: runs one order through the cooking stations. It keeps the order and the making
// record, moves the camera from station to station, starts each station's unit when the camera
// has arrived, colours the dough and cream from what was mixed, and judges the made order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/math/color.h"
#include "game/cooking/cooking_step.h"
#include "game/flow/camera_turn_state.h"
#include "game/flow/stage_state.h"
#include "game/foundation/macaron_data.h"

namespace engine
{
class Camera;
class Material;
}  // namespace engine

namespace game
{

class BaseUnit;

class StageManager : public engine::SingleInstance<StageManager>
{
public:
    static constexpr std::int32_t EVALUATION_BASE_POINT = 300;
    static constexpr std::int32_t ROUND_DOWN = 3;
    static constexpr float DOUGH_SIZE_MUGNI = 1000.0f;
    static constexpr float FILLING_SIZE_MUGNI = 1000.0f;
    static constexpr float DEFAULT_FIELD_OF_VIEW = 87.3f;
    static constexpr int UNIT_COUNT = 7;

    STAGE_STATE State = STAGE_STATE::INIT;
    CAMERA_TURN_STATE CameraTurnState = CAMERA_TURN_STATE::NONE;

    StageManager();
    ~StageManager() override;

    // Authoring: the scene wires these before the first frame.
    void SetMainCamera(engine::Ref<engine::Camera> _camera) { m_MainCamera = std::move(_camera); }
    void SetUnitList(std::vector<engine::Ref<BaseUnit>> _units) { m_UnitList = std::move(_units); }
    void SetMaterials(std::shared_ptr<engine::Material> _doughUpper, std::shared_ptr<engine::Material> _doughLower,
                      std::shared_ptr<engine::Material> _filling);
    void SetDefaultFieldofView(float _degrees) { m_DefaultFieldofView = _degrees; }
    float DefaultFieldofView() const { return m_DefaultFieldofView; }

    // The current order (nullptr between the next customer's arrival and the next order) and the
    // making record; units and screens read both directly.
    const std::shared_ptr<MacaronData>& OrderData() const { return m_OrderData; }
    const std::shared_ptr<MacaronData>& MakingData() const { return m_MakingData; }
    // The order set-up draws the order from the recipe table; tools and tests may set one directly.
    void SetOrderData(std::shared_ptr<MacaronData> _order) { m_OrderData = std::move(_order); }

    // Read-only views of the order and the making record.
    const std::string& OrderName() const { return m_OrderData->Name; }
    bool IsOrderDifferentColor() const { return m_OrderData->IsDifferentColor; }
    const std::shared_ptr<ColorParam>& OrderColor() const { return m_OrderData->ColorParam; }
    const std::shared_ptr<ColorParam>& OrderUpperColor() const { return m_OrderData->UpperColorParam; }
    const std::shared_ptr<std::vector<float>>& OrderDoughSizeList() const { return m_OrderData->DoughSizeList; }
    const std::shared_ptr<std::vector<FillingMaterial>>& OrderFillingMaterialList() const
    {
        return m_OrderData->FillingMaterialList;
    }
    const std::shared_ptr<std::vector<float>>& OrderFillingSizeList() const { return m_OrderData->FillingSizeList; }
    const std::shared_ptr<std::vector<float>>& MakeDoughSizeList() const { return m_MakingData->DoughSizeList; }
    const std::shared_ptr<std::vector<float>>& MakeFillingSizeList() const { return m_MakingData->FillingSizeList; }
    const engine::Color& NowColor() const { return m_NowColor; }

    // Making-record setters: each stores the very object it is given.
    void SetMakingColor(bool _isDefColor, std::shared_ptr<ColorParam> _fotter, std::shared_ptr<ColorParam> _upper);
    void SetMakingSqueezeDoughSize(std::shared_ptr<std::vector<float>> _doughSizeList);
    void SetMakingMaterialList(std::shared_ptr<std::vector<FillingMaterial>> _list);
    void SetMakingSetMakingSqueezeFillingSize(std::shared_ptr<std::vector<float>> _fillingSizeList);

    // Transitions between stages.
    void NextMakeColor();
    void NextSqueezeDough();
    void NextOvenIn();
    void NextChooseMaterial();
    void NextSqueezeFilling();
    void NextMacaronInBox();
    void NextResult();
    void RestartInit();
    void RepaymentPartnerExit();

    // The cooking step of the current unit; valid from TAKE_ORDER to RESULT.
    COOKING_STEP GetNowCookingStep() const;
    void SetFillingColor();
    // Parses an HTML colour into the material; an unreadable one is reported and changes nothing.
    static bool PaintMaterial(engine::Material* _material, const char* _htmlColor);

    // Evaluation of the made order against the ordered one.
    static int GetStar(int _point);
    static int GetSizeScore(float _order, float _make);
    int GetColorResult() const;
    int GetDoughSizeResult() const;
    int GetCreamTasteResult() const;
    int GetCreamAmountResult() const;
    static int GetTotalEvaluation(int _starCount);

    // The unit index of a stage, or -1 for INIT and NEXT_WAIT.
    static int UnitIndexOf(STAGE_STATE _state);

    void Update() override;
    void FixedUpdate() override;

private:
    void NextWait();
    void InitState();
    void SetDoughColors();
    BaseUnit* UnitAt(int _index) const;
    // One physics step of the camera move.
    void MoveCamera();
    bool ReturnFieldOfView(engine::Camera& _camera);
    bool Turn(engine::Camera& _camera, const BaseUnit& _unit);
    void SetFieldOfView(engine::Camera& _camera, BaseUnit& _unit);

    engine::Color m_NowColor = engine::Color::White();
    std::shared_ptr<engine::Material> m_DoughUpperMaterial;
    std::shared_ptr<engine::Material> m_DoughLowerMaterial;
    std::shared_ptr<engine::Material> m_FillingMaterial;
    std::shared_ptr<MacaronData> m_OrderData;
    std::shared_ptr<MacaronData> m_MakingData;
    float m_DefaultFieldofView = DEFAULT_FIELD_OF_VIEW;
    engine::Ref<engine::Camera> m_MainCamera;
    std::vector<engine::Ref<BaseUnit>> m_UnitList;
};

}  // namespace game
