// macaron-screen-tour: a developer's tool that walks the shop's screens headless and writes a PNG of
// each, so the look of every screen can be checked after a change without playing by hand:
//
//   macaron-screen-tour OUTDIR
//
// It plays through the input driver like a person: it mixes the ordered colour at the colour station,
// pipes the shells, drags the fruit into the pot and pipes the cream, so every station is seen at
// work. A second round starts from a stored play count just before an upgrade that comes with the
// bonus window, a third while the first debt is being repaid, so the sales display shows, and a fourth
// when the first partner comes to be paid: its chats, before and after the payment. A last,
// developer run opens the progress editor from the order screen, with a step list open. The story's
// speech bubbles are pictured side by side.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/chat_pictures.h"
#include "content/color_screen.h"
#include "content/debug_panel.h"
#include "content/dough_station.h"
#include "content/filling_station.h"
#include "content/fruit_station.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/repayment_event.h"
#include "content/shop_screens.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "engine/ui/font_service.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/make_color_ui.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/order_ui.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_dough_ui.h"
#include "game/cooking/squeeze_filling_ui.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/authored_data.h"
#include "game/progress/repayment_ui.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data.h"
#include "game/screens/bonus_ui.h"
#include "game/screens/result_ui.h"
#include "render_backend.h"
#include "screenshot.h"
#include "sdk/ads/local_ad_network.h"

namespace
{

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr int FRAME_LIMIT = 4000;

using game::STAGE_STATE;

class Tour
{
public:
    // _repaying: the first debt is being repaid with _saved saved, so the sales display is up.
    Tour(const std::filesystem::path& _outDir, engine::Renderer& _renderer,
         std::shared_ptr<const engine::GlyphMetrics> _font, int _storedPlayCount, int _recipe,
         bool _repaying = false, int _saved = 40, bool _developerMode = false)
        : m_OutDir(_outDir), m_Renderer(_renderer)
    {
        m_World.GetScreen().SetSize(WIDTH, HEIGHT);
        engine::FontService::For(m_World).SetDefaultFont(std::move(_font));
        game::SaveDataManager::Install(m_Store);
        if (_storedPlayCount > 0)
        {
            game::AcquiredData record;
            record.PlayCount = _storedPlayCount;
            // The first debt already settled (or being repaid), so no story interrupts the tour.
            record.Repayment100.EventStep = _repaying ? 1 : 3;
            record.Repayment100.EndPlayCount = _repaying ? 0 : _storedPlayCount;
            record.SalesAmount = _repaying ? _saved : 0;
            game::SaveDataManager::Instance().SetAcquiredData(record.ToJson());
        }
        // The order comes from a stored recipe table, so the colour station has something to mix.
        game::TableData tables;
        tables.RecipeIndexTable = {_recipe, 1, 2, 3, 5};
        tables.HumanIndexTable = {0, 1, 2, 3, 4, 5};
        game::SaveDataManager::Instance().SetTableData(tables.ToJson());
        sdk::LocalAdNetwork::For(m_World).Settings().initializeDelay = 0.2;
        content::LogoScene::Register(m_World, content::LogoScene::Config{});
        content::MainScene::Register(m_World, game::AuthoredData::Load(MACARON_ASSETS_DIR), _developerMode);
        m_World.LoadSceneImmediately(game::StringDefine::SCENE_NAME_LOGO);
    }
    ~Tour() { game::SaveDataManager::DestroyInstance(); }

    bool RunUntil(const std::function<bool()>& _done, const char* _what)
    {
        for (int frame = 0; frame < FRAME_LIMIT; ++frame)
        {
            if (_done())
            {
                return true;
            }
            m_Driver.Step();
        }
        std::fprintf(stderr, "macaron-screen-tour: %s did not happen\n", _what);
        return false;
    }

    void Wait(int _frames) { m_Driver.Step(_frames); }

    bool Shot(const std::string& _name)
    {
        m_Renderer.RenderFrame(m_World, engine::Viewport{0, 0, WIDTH, HEIGHT}, WIDTH, HEIGHT);
        std::string error;
        const std::string path = (m_OutDir / (_name + ".png")).string();
        if (!app::Screenshot::Capture(m_Renderer, WIDTH, HEIGHT, path, error))
        {
            std::fprintf(stderr, "macaron-screen-tour: %s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        std::printf("%s\n", path.c_str());
        m_Renderer.FinishFrame();
        return true;
    }

    bool Click(const char* _name)
    {
        const game::ScreenPoint point = m_Driver.ClickUI(_name);
        if (!point.Found())
        {
            std::fprintf(stderr, "macaron-screen-tour: %s\n", point.Message.c_str());
        }
        return point.Found();
    }

    // Mixes _colour at the colour station as a player would, with pictures of the station before the
    // first portion and while it is stirred in.
    bool MixColour(const std::string& _prefix, const game::ColorParam& _colour)
    {
        // The screen takes input: shown, no stirring going on, the done button back.
        auto buttonsReady = [this]
        {
            const game::MakeColorUI* ui = game::MakeColorUI::Instance;
            const game::MakeColorUnit* unit = game::MakeColorUnit::Instance;
            return ui != nullptr && ui->IsShow() && unit != nullptr && !unit->IsColorLerp() &&
                   unit->UnitState == game::UNIT_STATE::PLAY &&
                   m_Driver.FindUI(content::ColorScreen::DONE_BUTTON).Found();
        };
        if (!RunUntil(buttonsReady, "the colour station") || !Shot(_prefix + "colour"))
        {
            return false;
        }
        const std::pair<const char*, int> portions[] = {
            {content::ColorScreen::RED_BUTTON, _colour.Red},
            {content::ColorScreen::BLUE_BUTTON, _colour.Blue},
            {content::ColorScreen::YELLOW_BUTTON, _colour.Yellow}};
        bool pictured = false;
        for (const auto& [button, count] : portions)
        {
            for (int portion = 0; portion < count; ++portion)
            {
                if (!Click(button))
                {
                    return false;
                }
                if (!pictured)
                {
                    Wait(40);
                    pictured = true;
                    if (!Shot(_prefix + "colour-pour"))
                    {
                        return false;
                    }
                }
                if (!RunUntil(buttonsReady, "the end of the stirring"))
                {
                    return false;
                }
            }
        }
        Wait(10);
        return Shot(_prefix + "colour-mixed");
    }

    // The dough station through its press area: each shell held to its ordered size, a picture while
    // the first is piped and one when half the shells are done.
    bool PipeDough(const std::string& _prefix, const std::vector<float>& _sizes)
    {
        auto waiting = []
        {
            const game::SqueezeDougUnit* unit = game::SqueezeDougUnit::Instance;
            return unit != nullptr && unit->UnitState == game::UNIT_STATE::PLAY &&
                   unit->SqueezeState == game::SQUEEZE_STATE::WAIT &&
                   game::SqueezeDoughUI::Instance->IsShow();
        };
        for (std::size_t i = 0; i < _sizes.size(); ++i)
        {
            if (!RunUntil(waiting, "the dough station's press"))
            {
                return false;
            }
            const game::ScreenPoint area = m_Driver.FindUI(content::DoughStation::PRESS_AREA);
            if (!area.Found())
            {
                std::fprintf(stderr, "macaron-screen-tour: %s\n", area.Message.c_str());
                return false;
            }
            if (i == 3 && !Shot(_prefix + "dough"))
            {
                return false;
            }
            const int frames = 1 + static_cast<int>(_sizes[i] * 66.0f);
            m_Driver.Press(game::InputDriver::Mouse(), area.Position);
            Wait(frames - 20);
            if (i == 0 && !Shot(_prefix + "dough-piping"))
            {
                return false;
            }
            Wait(20);
            m_Driver.Release(game::InputDriver::Mouse(), area.Position);
            Wait(1);
        }
        return RunUntil([] { return game::StageManager::Instance->State == STAGE_STATE::OVEN_IN; },
                        "the dough station's hand-over");
    }

    // The cream station through its press area: each cream held to its ordered size, a picture while
    // the first is piped, one with the bag over the second, and one while the top shells go on.
    bool PipeCream(const std::string& _prefix, const std::vector<float>& _sizes)
    {
        auto waiting = []
        {
            const game::SqueezeFllingUnit* unit = game::SqueezeFllingUnit::Instance;
            return unit != nullptr && unit->UnitState == game::UNIT_STATE::PLAY &&
                   unit->SqueezeState == game::SQUEEZE_STATE::WAIT &&
                   game::SqueezeFillingUI::Instance->IsShow();
        };
        for (std::size_t i = 0; i < _sizes.size(); ++i)
        {
            if (!RunUntil(waiting, "the cream station's press"))
            {
                return false;
            }
            const game::ScreenPoint area = m_Driver.FindUI(content::FillingStation::PRESS_AREA);
            if (!area.Found())
            {
                std::fprintf(stderr, "macaron-screen-tour: %s\n", area.Message.c_str());
                return false;
            }
            if (i == 1 && !Shot(_prefix + "cream"))
            {
                return false;
            }
            const int frames = 1 + static_cast<int>(_sizes[i] * 66.0f);
            m_Driver.Press(game::InputDriver::Mouse(), area.Position);
            Wait(frames - 20);
            if (i == 0 && !Shot(_prefix + "cream-piping"))
            {
                return false;
            }
            Wait(20);
            m_Driver.Release(game::InputDriver::Mouse(), area.Position);
            Wait(1);
        }
        if (!RunUntil([] { return game::SqueezeFllingUnit::Instance->EndEffectStep() == 3; },
                      "the cream station's second throw"))
        {
            return false;
        }
        Wait(12);
        return Shot(_prefix + "cream-shells") &&
               RunUntil([] { return game::StageManager::Instance->State == STAGE_STATE::BOX_MACARON; },
                        "the cream station's hand-over");
    }

    // One order from the order screen to the next customer; _prefix names its pictures.
    // The partner's chats at the counter: the first one, and the one after the tap that pays.
    bool ReadChats(const std::string& _prefix)
    {
        auto chatUp = [this]
        {
            return game::RepaymentUI::Instance != nullptr && game::RepaymentUI::Instance->IsShown() &&
                   m_Driver.FindUI(content::ShopScreens::REPAYMENT_NEXT_HINT).Found();
        };
        if (!RunUntil(chatUp, "the partner's chat"))
        {
            return false;
        }
        // The window's opening clip played out.
        Wait(30);
        if (!Shot(_prefix + "chat") || !Click(content::ShopScreens::REPAYMENT_NEXT_BUTTON))
        {
            return false;
        }
        Wait(30);
        return Shot(_prefix + "chat_paid");
    }

    bool PlayOrder(const std::string& _prefix, bool _withBonus)
    {
        game::StageManager* stage = nullptr;
        auto orderShown = [&]
        {
            stage = game::StageManager::Instance;
            return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() &&
                   stage != nullptr && stage->State == STAGE_STATE::TAKE_ORDER;
        };
        if (!RunUntil(orderShown, "the order screen"))
        {
            return false;
        }
        Wait(30);
        if (!Shot(_prefix + "order") || !Click(content::ShopScreens::ORDER_OK_BUTTON))
        {
            return false;
        }
        const game::MacaronData& order = *stage->OrderData();
        if (!MixColour(_prefix, *order.ColorParam) || !Click(content::ColorScreen::DONE_BUTTON))
        {
            return false;
        }
        if (order.IsDifferentColor)
        {
            // The bowl comes back with fresh dough for the top shells.
            Wait(30);
            if (!Shot(_prefix + "colour-trip") || !MixColour(_prefix + "upper-", *order.UpperColorParam) ||
                !Click(content::ColorScreen::DONE_BUTTON))
            {
                return false;
            }
        }
        if (!RunUntil([&] { return stage->State == STAGE_STATE::SQUEEZE_DOUGH; }, "the colour's hand-over"))
        {
            return false;
        }
        if (!PipeDough(_prefix, *order.DoughSizeList))
        {
            return false;
        }
        Wait(150);
        if (!Shot(_prefix + "oven") ||
            !RunUntil([&] { return stage->State == STAGE_STATE::CHOOSE_FRUIT; }, "the oven's hand-over"))
        {
            return false;
        }
        if (!PlayFruit(_prefix, order) || !PipeCream(_prefix, *order.FillingSizeList))
        {
            return false;
        }
        Wait(150);
        if (!Shot(_prefix + "box") ||
            !RunUntil([]
                      { return game::ResultUI::Instance != nullptr && game::ResultUI::Instance->IsShow(); },
                      "the result screen"))
        {
            return false;
        }
        Wait(40);
        if (!Shot(_prefix + "result") || !Click(content::ShopScreens::RESULT_NEXT_BUTTON))
        {
            return false;
        }
        if (_withBonus)
        {
            Wait(40);
            if (!Shot(_prefix + "bonus") || !Click(content::ShopScreens::BONUS_CLOSE_BUTTON))
            {
                return false;
            }
        }
        Wait(60);
        return Shot(_prefix + "next");
    }

    // A developer run: the order screen's debug button, the editor with a value typed, and a step list
    // open.
    bool ShowEditor()
    {
        auto orderShown = []
        {
            return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() &&
                   game::StageManager::Instance != nullptr &&
                   game::StageManager::Instance->State == STAGE_STATE::TAKE_ORDER;
        };
        if (!RunUntil(orderShown, "the order screen"))
        {
            return false;
        }
        Wait(30);
        if (!Shot("dev-order") || !Click(content::ShopScreens::ORDER_DEBUG_BUTTON))
        {
            return false;
        }
        const game::ScreenPoint typed = m_Driver.EnterTextUI(content::DebugPanel::SALES_FIELD, "250");
        if (!typed.Found() || !Click(content::DebugPanel::SAVE_BUTTON) || !Shot("dev-editor"))
        {
            std::fprintf(stderr, "macaron-screen-tour: %s\n", typed.Message.c_str());
            return false;
        }
        return Click(content::DebugPanel::REPAYMENT_100_DROPDOWN) && Shot("dev-editor-steps") &&
               Click(content::DebugPanel::REPAYMENT_100_DROPDOWN) &&
               Click(content::DebugPanel::RESET_BUTTON) && Shot("dev-editor-reset");
    }

    // The first partner's visit that opens the debt of 100, as the story screen plays it: pictures in
    // the middle of each stage of the gift at the counter, of each chat, and of the gift staying after
    // the partner left.
    bool PlayStoryGift(const std::string& _prefix)
    {
        // Two plays counted and the story not begun: the partner takes the next customer's place.
        game::AcquiredData record;
        record.PlayCount = game::AcquiredDataManager::REPAYMENT_100_TALK_EVENT_1_START_COUNT;
        game::SaveDataManager::Instance().SetAcquiredData(record.ToJson());
        const float middles[] = {1.0f, 1.25f, 1.5f};
        for (int stage = 0; stage < content::RepaymentEvent::STAGE_COUNT; ++stage)
        {
            if (stage > 0 && !Click(content::ShopScreens::REPAYMENT_NEXT_BUTTON))
            {
                return false;
            }
            if (!RunUntil(
                    [] {
                        return game::RepaymentUI::Instance != nullptr &&
                               game::RepaymentUI::Instance->IsShown();
                    },
                    "the story screen"))
            {
                return false;
            }
            Wait(static_cast<int>(middles[stage] * 60.0f));
            const std::string name = _prefix + "gift-" + std::to_string(stage);
            auto chatWaits = [] { return game::RepaymentUI::Instance->IsWaitingForNext(); };
            if (!Shot(name + "-middle") || !RunUntil(chatWaits, "the chat after a gift stage"))
            {
                return false;
            }
            // The chat window's opening clip played out.
            Wait(30);
            if (!Shot(name + "-chat"))
            {
                return false;
            }
        }
        if (!Click(content::ShopScreens::REPAYMENT_NEXT_BUTTON))
        {
            return false;
        }
        Wait(120);
        return Shot(_prefix + "gift-stays");
    }

private:
    engine::Vector2 FruitPoint(const std::string& _name) { return m_Driver.FindObject(_name).Position; }

    // The fruit station played by drags: a picture mid-drag, then every ordered fruit into the pot.
    bool PlayFruit(const std::string& _prefix, const game::MacaronData& _order)
    {
        if (!RunUntil(
                []
                {
                    return game::ChooseFruitUnit::Instance != nullptr &&
                           game::ChooseFruitUnit::Instance->UnitState == game::UNIT_STATE::PLAY;
                },
                "the fruit step"))
        {
            return false;
        }
        const engine::Vector2 pot =
            FruitPoint(std::string(content::FruitStation::POT) + "/" + content::FruitStation::POT_TRIGGER);
        auto boxFruit = [&](game::FRUIT_TYPE _type)
        {
            return FruitPoint(std::string(content::FruitStation::BOX) + "/" +
                              content::FruitStation::FruitName(static_cast<int>(_type)));
        };
        Wait(20);
        if (!Shot(_prefix + "fruit"))
        {
            return false;
        }
        bool first = true;
        for (const game::FillingMaterial& entry : *_order.FillingMaterialList)
        {
            for (int piece = 0; piece < entry.Count; ++piece)
            {
                const engine::Vector2 from = boxFruit(entry.Type);
                if (first)
                {
                    // Half way there, still held.
                    m_Driver.Press(game::InputDriver::Mouse(), from);
                    Wait(1);
                    m_Driver.Move(game::InputDriver::Mouse(), (from + pot) * 0.5f);
                    Wait(10);
                    if (!Shot(_prefix + "fruit_drag"))
                    {
                        return false;
                    }
                    m_Driver.Move(game::InputDriver::Mouse(), pot);
                    Wait(10);
                    m_Driver.Release(game::InputDriver::Mouse(), pot);
                    Wait(1);
                    first = false;
                    continue;
                }
                m_Driver.Drag(from, pot, 20);
            }
        }
        Wait(20);
        if (!Shot(_prefix + "fruit_done"))
        {
            return false;
        }
        return RunUntil([] { return game::StageManager::Instance->State == STAGE_STATE::SQUEEZE_FILLING; },
                        "the fruit step's hand-over");
    }

    std::filesystem::path m_OutDir;
    engine::Renderer& m_Renderer;
    engine::World m_World{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::MemoryPreferenceStore> m_Store =
        std::make_shared<engine::MemoryPreferenceStore>();
    game::WorldInputDriver m_Driver{m_World};
};

// A few of the story's bubbles as the chat window pairs them, one under the other on the shop's pink.
bool WriteBubbles(const std::filesystem::path& _outDir)
{
    const game::ChatTexts chats = game::AuthoredData::Load(MACARON_ASSETS_DIR).Chats;
    const char* numbers[] = {"21", "22", "02", "03"};
    constexpr int GAP = 20;
    const int width = content::ChatPictures::WIDTH + 2 * GAP;
    const int height = static_cast<int>(std::size(numbers)) * 2 * (content::ChatPictures::HEIGHT + GAP) + GAP;
    engine::PixelImage sheet(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            sheet.SetPixel(x, y, engine::Color32(252, 230, 235, 255));
        }
    }
    int top = GAP;
    for (const char* number : numbers)
    {
        for (const auto side : {content::ChatPictures::SIDE::PARTNER, content::ChatPictures::SIDE::ME})
        {
            const std::string id =
                std::string(side == content::ChatPictures::SIDE::PARTNER ? game::ChatTexts::PARTNER_PREFIX
                                                                         : game::ChatTexts::ME_PREFIX) +
                number;
            const std::string* text = chats.Find(id);
            const engine::PixelImage bubble = content::ChatPictures::Draw(side, text != nullptr ? *text : "");
            for (int y = 0; y < bubble.height; ++y)
            {
                for (int x = 0; x < bubble.width; ++x)
                {
                    const engine::Color32 over = bubble.Pixel(x, y);
                    const engine::Color32 under = sheet.Pixel(GAP + x, top + y);
                    auto mix = [&over](std::uint8_t _over, std::uint8_t _under)
                    { return static_cast<std::uint8_t>((_over * over.a + _under * (255 - over.a)) / 255); };
                    sheet.SetPixel(GAP + x, top + y,
                                   engine::Color32(mix(over.r, under.r), mix(over.g, under.g),
                                                   mix(over.b, under.b), 255));
                }
            }
            top += bubble.height + GAP;
        }
    }
    std::string error;
    const std::filesystem::path path = _outDir / "story-bubbles.png";
    if (!engine::ImageFile::SavePng(path, width, height, sheet.rgba, error))
    {
        std::fprintf(stderr, "macaron-screen-tour: %s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", path.string().c_str());
    return true;
}

}  // namespace

int main(int _argc, char** _argv)
{
    if (_argc != 2)
    {
        std::fprintf(stderr, "usage: macaron-screen-tour OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = _argv[1];
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    std::string error;
    std::shared_ptr<const engine::GlyphMetrics> font = app::RenderBackend::LoadDefaultFont(error);
    if (!font)
    {
        std::fprintf(stderr, "macaron-screen-tour: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<app::RenderBackend::Offscreen> offscreen =
        app::RenderBackend::CreateOffscreen(WIDTH, HEIGHT, error);
    if (!offscreen)
    {
        std::fprintf(stderr, "macaron-screen-tour: cannot render offscreen: %s\n", error.c_str());
        return 1;
    }
    bool ok = WriteBubbles(outDir);
    if (ok)
    {
        // Play count 2 stored: this play is the third, which unlocks the spatula (the upgrade window).
        Tour tour(outDir, offscreen->GetRenderer(), font, 2, 4);
        ok = tour.PlayOrder("1-", false);
    }
    if (ok)
    {
        // Play count 7 stored: the eighth play unlocks the oven, presented by the bonus window.
        Tour tour(outDir, offscreen->GetRenderer(), font, 7, 16);
        ok = tour.PlayOrder("2-", true);
    }
    if (ok)
    {
        Tour tour(outDir, offscreen->GetRenderer(), font, 2, 4);
        ok = tour.PlayStoryGift("story-");
    }
    if (ok)
    {
        // Repaying the first debt: the sales display shows the savings against the 100 owed.
        Tour tour(outDir, offscreen->GetRenderer(), font, 4, 0, true);
        ok = tour.PlayOrder("3-", false);
    }
    if (ok)
    {
        // The first debt can be paid: its partner comes and chats.
        Tour tour(outDir, offscreen->GetRenderer(), font, 6, 0, true, 150);
        ok = tour.ReadChats("4-");
    }
    if (ok)
    {
        Tour tour(outDir, offscreen->GetRenderer(), font, 7, 0, false, 40, true);
        ok = tour.ShowEditor();
    }
    return ok ? 0 : 1;
}
