// ShopScreens: the main scene's canvas: the sales display and the play counter at the top, the order
// screen, the result screen with its upgrade window, the bonus window, the reward offers, the
// evaluation face and the frame-rate display. Every screen hides itself before its first frame; the
// game shows them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine
{
class Image;
class Scene;
class SceneObject;
struct Sprite;
class Text;
class World;
}  // namespace engine

namespace content
{

class ShopScreens
{
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Object names the game's tests and the bot find things by.
    static constexpr const char* CANVAS = "Canvas";
    static constexpr const char* PLAY_AREA = "PlayArea";
    static constexpr const char* SAFE_AREA = "SafeArea";
    static constexpr const char* SCREEN_FRAME = "ScreenFrame";
    static constexpr const char* FPS_CHECKER = "FPSChecker";
    static constexpr const char* ORDER_SCREEN = "OrderScreen";
    static constexpr const char* ORDER_OK_BUTTON = "OrderScreen/OkButton";
    static constexpr const char* ORDER_PRIVACY_BUTTON = "OrderScreen/PrivacyButton";
    static constexpr const char* ORDER_DEBUG_BUTTON = "OrderScreen/DebugButton";
    static constexpr const char* RESULT_SCREEN = "ResultScreen";
    static constexpr const char* RESULT_NEXT_BUTTON = "ResultScreen/NextButton";
    // The four criterion rows in their order (colour, shell size, filling, cream amount), the lit
    // star images in them, the rank stars and the money earned.
    static constexpr std::array<const char*, 4> RESULT_ROWS = {"ColorRow", "SizeRow", "TasteRow",
                                                               "AmountRow"};
    static constexpr const char* ROW_STAR = "Star";
    static constexpr const char* RANK_STAR = "RankStar";
    static constexpr const char* RESULT_MONEY = "Money";
    static constexpr const char* BONUS_WINDOW = "BonusWindow";
    static constexpr const char* BONUS_CLOSE_BUTTON = "BonusWindow/Window/CloseButton";
    static constexpr const char* BONUS_REWARD_BUTTON = "BonusWindow/Window/RewardButton";
    static constexpr const char* REWARD_PANEL = "RewardPanel";
    static constexpr const char* REWARD_UNDO_BUTTON = "RewardPanel/UndoButton";
    static constexpr const char* REWARD_BACK_BUTTON = "RewardPanel/BackButton";
    // The repayment story's screen (content/repayment_screen.h): its tap-anywhere next control, the
    // hint that shows while a chat waits for it, and the two chat pictures.
    static constexpr const char* REPAYMENT_SCREEN = "RepaymentScreen";
    static constexpr const char* REPAYMENT_NEXT_BUTTON = "RepaymentScreen/NextButton";
    static constexpr const char* REPAYMENT_NEXT_HINT = "RepaymentScreen/NextHint";
    static constexpr const char* REPAYMENT_CHAT_ME = "RepaymentScreen/ChatWindow/ChatMe";
    static constexpr const char* REPAYMENT_CHAT_PARTNER = "RepaymentScreen/ChatWindow/ChatPartner";

    // The shop's palette.
    static constexpr engine::Color INK{0.36f, 0.22f, 0.27f, 1.0f};
    static constexpr engine::Color CREAM{1.0f, 0.97f, 0.9f, 1.0f};
    static constexpr engine::Color PINK{1.0f, 0.7f, 0.78f, 1.0f};
    static constexpr engine::Color MINT{0.62f, 0.88f, 0.76f, 1.0f};
    static constexpr engine::Color LAVENDER{0.76f, 0.7f, 0.95f, 1.0f};
    static constexpr engine::Color BUTTER{1.0f, 0.9f, 0.58f, 1.0f};
    static constexpr engine::Color GOLD{0.98f, 0.78f, 0.26f, 1.0f};
    static constexpr engine::Color SHADE{0.25f, 0.16f, 0.2f, 0.45f};
    // The light top of the pink headers' gradient.
    static constexpr engine::Color HEADER_GLAZE{1.0f, 0.86f, 0.9f, 1.0f};

    // Builds the canvas and every screen on it, with the game's behaviours wired. The screens sit in a
    // frame fitted into the screen's safe area (the play area alone covers the whole canvas). The
    // cooking stations' screens are built by _stationScreens in that frame, above the order screen and
    // under the reward offers, the result, the bonus window and the evaluation face.
    using StationScreens = std::function<void(engine::Scene& _scene, engine::SceneObject& _canvas)>;
    static engine::SceneObject& Build(engine::Scene& _scene, const StationScreens& _stationScreens = {});

    // The builders of these screens, for screens kept in files of their own. Areas are bottom-left
    // corner and size in the parent. A screen covers the canvas, hidden by its panel group; a box is a
    // procedural sprite (rounded ones sliced); a button has a centred label, the vibration tick and
    // _onClick on its click.
    static engine::SceneObject& MakeScreenObject(engine::Scene& _scene, engine::SceneObject& _canvas,
                                                 const std::string& _name);
    static engine::Image& MakeBoxImage(engine::Scene& _scene, engine::SceneObject& _parent,
                                       const std::string& _name, const engine::Rect& _area,
                                       const engine::Color& _color, std::string_view _sprite);
    static engine::Text& MakeTextIn(engine::Scene& _scene, engine::SceneObject& _parent,
                                    const std::string& _name, const engine::Rect& _area,
                                    std::string_view _text, int _fontSize);
    static engine::SceneObject& MakeButtonObject(engine::Scene& _scene, engine::SceneObject& _parent,
                                                 const std::string& _name, const engine::Rect& _area,
                                                 const engine::Color& _color, std::string_view _label,
                                                 int _fontSize, std::function<void()> _onClick);
};

}  // namespace content
