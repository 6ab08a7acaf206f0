// StationAnimations: the animator controllers and clips of the stations and of two screen pieces.
// Every clip plays once and holds its last pose; events call operations by name on the animator's
// object (Behaviour::RegisterOperation), so the behaviour there must offer them:
//
// - oven (on the oven station's root): trigger "ShowTray" shows the tray of discs in front of the open
//   oven; bool "IsInTray" true slides it in, shuts the door and bakes; "EndStartAnima" at the end.
// - box (on the box station's root): trigger "Created" pops the tray of macarons and the open box in;
//   bool "IsInBox" true puts the macarons in one by one and shuts the lid; "EndStartAnima" at the end.
// - counter (on the order unit's object, over the plate of StationModels::BuildCounterPlate): bool
//   "IsDelivery" true shows the plate and slides it to the customer; "ShowResult" once it is there,
//   "HumanExit" after the customer has taken it. False hides the plate again.
// - window (on the root of the bonus and upgrade windows, which needs a PanelGroup; the window's
//   contents go under its child "Window"): bool "IsShow" opens it (scale and fade in) and closes it.
// - "FaceMove", a legacy clip for the evaluation face holder (with an Image child "Face"): the face pops
//   in, rises a little and fades out. It moves the child, so the holder keeps the place it was put at.
#pragma once

#include <memory>

namespace engine
{
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace content
{

class StationAnimations
{
public:
    using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;
    using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

    static constexpr const char* SHOW_TRAY = "ShowTray";
    static constexpr const char* IS_IN_TRAY = "IsInTray";
    static constexpr const char* CREATED = "Created";
    static constexpr const char* IS_IN_BOX = "IsInBox";
    static constexpr const char* IS_DELIVERY = "IsDelivery";
    static constexpr const char* IS_SHOW = "IsShow";
    static constexpr const char* END_START_ANIMA = "EndStartAnima";
    static constexpr const char* SHOW_RESULT = "ShowResult";
    static constexpr const char* HUMAN_EXIT = "HumanExit";
    static constexpr const char* FACE_MOVE = "FaceMove";

    static constexpr const char* WINDOW_CONTENT = "Window";
    static constexpr const char* FACE_IMAGE = "Face";

    // State names.
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* SHOW_TRAY_STATE = "ShowTray";
    static constexpr const char* BAKE_STATE = "Bake";
    static constexpr const char* CREATED_STATE = "Created";
    static constexpr const char* PACK_STATE = "Pack";
    static constexpr const char* DELIVERY_STATE = "Delivery";
    static constexpr const char* HIDDEN_STATE = "Hidden";
    static constexpr const char* OPEN_STATE = "Open";
    static constexpr const char* CLOSE_STATE = "Close";

    // Clip lengths and event times, in seconds.
    static constexpr float BAKE_LENGTH = 3.0f;
    static constexpr float PACK_LENGTH = 3.0f;
    static constexpr float DELIVERY_LENGTH = 3.6f;
    static constexpr float SHOW_RESULT_TIME = 1.4f;
    static constexpr float HUMAN_EXIT_TIME = 3.3f;
    static constexpr float WINDOW_OPEN_LENGTH = 0.3f;
    static constexpr float WINDOW_CLOSE_LENGTH = 0.2f;
    static constexpr float FACE_MOVE_LENGTH = 1.2f;

    static ControllerPtr MakeOvenController();
    static ControllerPtr MakeBoxController();
    static ControllerPtr MakeCounterController();
    static ControllerPtr MakeWindowController();
    static ClipPtr MakeFaceMoveClip();
};

}  // namespace content
