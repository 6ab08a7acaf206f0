// The logo scene's objects and its one clip.
#include "content/logo_scene.h"

#include <memory>

#include "content/ui_layout.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/logo_manager.h"
#include "game/foundation/string_define.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/debug_manager.h"

namespace content
{
namespace
{

// The layout rects in Build are written in these reference units. The title rect starts at 90 and
// is 900 wide, so 90 is left on the other side of 1080 and it sits centred. The subtitle rect runs
// from 780 to 780 + 120 = 900, exactly where the title's begins, so moving one means moving the
// other.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

// Tracks name their targets by object name, so "Title Group" and "Subtitle Group" must match the
// children Build creates under the logo. A rename on one side alone leaves the track without its
// target.
std::shared_ptr<engine::AnimationClip> MakeLogoClip()
{
    auto clip = std::make_shared<engine::AnimationClip>(LogoScene::CLIP_NAME, LogoScene::CLIP_LENGTH, false);
    // The name fades and grows in, then holds until the scene moves on.
    clip->AddTrack("Title Group", engine::AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.0f).Key(0.8f, 1.0f);
    clip->AddTrack("Title Group", engine::AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, engine::Vector3(0.8f, 0.8f, 0.8f))
        .Key(0.8f, engine::Vector3(1.0f, 1.0f, 1.0f));
    // The subtitle starts at 0.5 s while the title is still growing until 0.8 s. It is full at 1.2
    // s, which leaves 0.3 s of hold before the clip's end at 1.5 s.
    clip->AddTrack("Subtitle Group", engine::AnimatedProperty::PANEL_ALPHA).Key(0.5f, 0.0f).Key(1.2f, 1.0f);
    clip->AddEvent(0.0f, game::LogoManager::START_INIT_AD_OPERATION);
    // The end event follows CLIP_LENGTH, but the key times above are fixed numbers: a length below
    // 1.2 s would cut into the subtitle's fade.
    clip->AddEvent(LogoScene::CLIP_LENGTH, game::LogoManager::END_LOGO_ANIMA_OPERATION);
    return clip;
}

}  // namespace

void LogoScene::Register(engine::World& _world, const Config& _config)
{
    // The config is captured by value because the builder runs when the scene is loaded, by which
    // time the caller's object may be gone. The copy, SDK key included, lives as long as the
    // registration.
    _world.RegisterScene(game::StringDefine::SCENE_NAME_LOGO,
                         [_config](engine::Scene& _scene) { Build(_scene, _config); });
}

void LogoScene::Build(engine::Scene& _scene, const Config& _config)
{
    engine::SceneObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.SetTag(std::string(engine::Camera::MAIN_CAMERA_TAG));
    cameraObject.GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // Same colour as the backdrop panel, so a strip the panel leaves uncovered on a screen that
    // isn't 9:16 doesn't stand out.
    camera.SetClearColor(BACKDROP_COLOR);

    // Created here, it moves to the persistent scene and serves every later scene.
    _scene.CreateObject("ADPluginManager").AddComponent<game::ADPluginManager>(
        _config.adSdkKey, _config.adInterstitialUnitId, _config.adRewardedUnitId);
    // The development stand-in for ad videos sits beside it with its two windows; it removes itself.
    engine::SceneObject& debugObject = _scene.CreateObject("DebugManager");
    game::DebugManager& debug = debugObject.AddComponent<game::DebugManager>();
    debug.SetDebugVideoWindow(
        engine::Ref<engine::SceneObject>(_scene.CreateObject("DebugVideoWindow", &debugObject)));
    debug.SetDebugRewardVideoWindow(
        engine::Ref<engine::SceneObject>(_scene.CreateObject("DebugRewardVideoWindow", &debugObject)));

    engine::SceneObject& canvasObject = _scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::CanvasScaler& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution(engine::Vector2(REFERENCE_WIDTH, REFERENCE_HEIGHT));
    // Halfway between matching width and matching height, so neither side alone decides the scale
    // on taller or wider screens.
    scaler.SetMatchWidthOrHeight(0.5f);

    engine::SceneObject& logo = _scene.CreateObject("Logo", &canvasObject);
    UiLayout::Stretch(logo.AddComponent<engine::RectTransform>());
    engine::Image& backdrop =
        UiLayout::MakePanel(_scene, logo, "Backdrop",
                            engine::Rect{0.0f, 0.0f, REFERENCE_WIDTH, REFERENCE_HEIGHT}, BACKDROP_COLOR);
    // The panel spans the whole reference area and is only a picture, so it must not take pointer
    // hits.
    backdrop.SetRaycastTarget(false);

    engine::SceneObject& titleGroup = _scene.CreateObject("Title Group", &logo);
    UiLayout::Place(titleGroup.AddComponent<engine::RectTransform>(),
                    engine::Rect{90.0f, 900.0f, 900.0f, 240.0f});
    // Starts at the clip's first alpha value, so the title doesn't flash at full strength before
    // the animation first applies.
    titleGroup.AddComponent<engine::PanelGroup>().SetAlpha(0.0f);
    UiLayout::MakeLabel(_scene, titleGroup, "Title", "Macaron Shop", 110, TITLE_COLOR);

    engine::SceneObject& subtitleGroup = _scene.CreateObject("Subtitle Group", &logo);
    UiLayout::Place(subtitleGroup.AddComponent<engine::RectTransform>(),
                    engine::Rect{90.0f, 780.0f, 900.0f, 120.0f});
    subtitleGroup.AddComponent<engine::PanelGroup>().SetAlpha(0.0f);
    UiLayout::MakeLabel(_scene, subtitleGroup, "Subtitle", "fresh every order", 54, TITLE_COLOR);

    logo.AddComponent<game::LogoManager>(engine::Ref<engine::Camera>(camera),
                                         _config.startupTimeoutSeconds);
    engine::LegacyAnimation& animation = logo.AddComponent<engine::LegacyAnimation>();
    // The clip is added first, then chosen by name. Both use CLIP_NAME, so the automatic clip
    // can't drift from the one added here.
    animation.AddClip(MakeLogoClip());
    animation.SetAutomaticClip(CLIP_NAME);
}

}  // namespace content
