// RepaymentScreen: the repayment story's event screen on the shop's canvas: the chat window with the
// partner's speech bubble (upper left) and the player's (lower right), a tap-anywhere next control with
// a small "Next" hint that shows only while a chat waits for it, and the screen's animator ("IsShow"
// opens and closes the chat window, "Hide" while it stays shown swaps it out and in again, so a chat
// after a chat visibly changes). The screen hides itself before its first frame.
#pragma once

#include <memory>

namespace engine
{
class AnimatorController;
class Scene;
class SceneObject;
}  // namespace engine

namespace game
{
class RepaymentUI;
}  // namespace game

namespace content
{

class RepaymentScreen
{
public:
    using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

    static constexpr const char* CHAT_WINDOW = "ChatWindow";
    // State names of the screen's controller.
    static constexpr const char* HIDDEN_STATE = "Hidden";
    static constexpr const char* OPEN_STATE = "Open";
    static constexpr const char* CLOSE_STATE = "Close";
    static constexpr const char* SWAP_STATE = "Swap";
    // Clip lengths, in seconds.
    static constexpr float OPEN_LENGTH = 0.3f;
    static constexpr float CLOSE_LENGTH = 0.2f;
    static constexpr float SWAP_LENGTH = 0.36f;

    static ControllerPtr MakeController();
    // Builds the screen under _canvas with its RepaymentUI (the event animation template is set on it
    // afterwards).
    static game::RepaymentUI& Build(engine::Scene& _scene, engine::SceneObject& _canvas);
};

}  // namespace content
