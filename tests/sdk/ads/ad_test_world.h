// Test helpers for the stand-in ad network: a world with the network and the pointer event system, and a
// journal of every callback the network delivers, with the frame it arrived on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/rect.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/local_ad_network.h"

namespace adtest
{

// The two formats use different ids, so a journal line shows which unit a callback named.
inline const std::string INTERSTITIAL_UNIT = "0123456789abcdef";
inline const std::string REWARDED_UNIT = "fedcba9876543210";

// The world is declared first because the event system and the network are looked up from it. The
// listeners capture this, so the object has to stay where it was built.
struct AdWorld
{
    engine::World world;
    engine::EventSystem& events = engine::EventSystem::For(world);
    sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
    std::vector<std::string> journal;
    // Runs parallel to journal: entry i is the frame count at which journal line i was noted.
    std::vector<int> journalFrames;

    // Listeners are attached before a test can initialise the network, so the init callback is
    // journalled too.
    AdWorld()
    {
        network.SdkInitialized().AddListener(
            [this](const sdk::SdkConfiguration& _configuration)
            { Note(std::string("init ") + _configuration.ConsentDialogStateText()); });
        ListenTo("I", network.Interstitial());
        ListenTo("R", network.Rewarded());
        // Subscribed here rather than in ListenTo(), which handles just the events both formats
        // have.
        network.Rewarded().rewardReceived.AddListener(
            [this](const std::string& _id, const sdk::AdReward& _reward, const sdk::AdInfo&)
            { Note("R.reward " + _id + " " + _reward.label + " " + std::to_string(_reward.amount)); });
    }

    void Note(std::string _line)
    {
        journal.push_back(std::move(_line));
        journalFrames.push_back(world.Time().frameCount);
    }

    // A template, so one body serves both event sets. The prefix is captured by value because the
    // listeners outlive the constructor's temporary string.
    template <class Events>
    void ListenTo(const std::string& _prefix, Events& _events)
    {
        _events.loaded.AddListener([this, _prefix](const std::string& _id, const sdk::AdInfo&)
                                   { Note(_prefix + ".loaded " + _id); });
        _events.loadFailed.AddListener(
            [this, _prefix](const std::string& _id, const sdk::AdError& _error) {
                Note(_prefix + ".loadFailed " + _id + " " + std::to_string(_error.code) + " " +
                     _error.message);
            });
        _events.displayed.AddListener([this, _prefix](const std::string& _id, const sdk::AdInfo& _info)
                                      { Note(_prefix + ".displayed " + _id + " " + _info.placement); });
        _events.displayFailed.AddListener(
            [this, _prefix](const std::string& _id, const sdk::AdError& _error, const sdk::AdInfo& _info) {
                // Ends with the placement where the loadFailed line ends with the error message.
                Note(_prefix + ".displayFailed " + _id + " " + std::to_string(_error.code) + " " +
                     _info.placement);
            });
        _events.hidden.AddListener([this, _prefix](const std::string& _id, const sdk::AdInfo& _info)
                                   { Note(_prefix + ".hidden " + _id + " " + _info.placement); });
        _events.clicked.AddListener([this, _prefix](const std::string& _id, const sdk::AdInfo& _info)
                                    { Note(_prefix + ".clicked " + _id + " " + _info.placement); });
    }

    // The journal so far, emptied.
    std::vector<std::string> Take()
    {
        // A moved-from vector has no guaranteed contents, so the journal is cleared explicitly,
        // together with its frame numbers.
        std::vector<std::string> taken = std::move(journal);
        journal.clear();
        journalFrames.clear();
        return taken;
    }

    // An initialised network (no delays), with the journal emptied.
    void Initialise()
    {
        // With both delays at zero a single frame is enough to deliver the callback. They stay
        // zero for later loads unless a test changes them.
        network.Settings().initializeDelay = 0.0;
        network.Settings().loadLatency = 0.0;
        network.InitializeSdk();
        world.Frame();
        Take();
    }

    // Initialised, with one interstitial and one rewarded video loaded.
    void InitialiseAndLoad()
    {
        // Both loads are requested before the one frame that completes them. Take() then discards
        // their lines, so a test's journal starts with its own actions.
        Initialise();
        network.LoadInterstitial(INTERSTITIAL_UNIT);
        network.LoadRewardedAd(REWARDED_UNIT);
        world.Frame();
        Take();
    }

    double Now() const { return world.Time().timeAsDouble; }

    // Press and release land on the same point with the same pointer, which makes a click. The
    // frame that follows lets its effects happen, so each tap also moves the clock on.
    void Tap(engine::Vector2 _at)
    {
        events.PointerDown(0, _at);
        events.PointerUp(0, _at);
        world.Frame();
    }

    // Requires the overlay to have a close button, since the pointer is used directly;
    // CloseButtonShown() can be asked first.
    engine::Vector2 CloseButtonCentre() const
    {
        const engine::Button* close = network.Overlay().CloseButton();
        return close->GetSceneObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    // Checks the whole hierarchy, so a button under an inactive parent counts as not shown.
    bool CloseButtonShown() const
    {
        const engine::Button* close = network.Overlay().CloseButton();
        return close != nullptr && close->GetSceneObject().ActiveInHierarchy();
    }

    // Returns an empty string when the overlay has no countdown text, so a test can compare
    // without a null check.
    std::string CountdownText() const
    {
        const engine::Text* text = network.Overlay().CountdownText();
        return text != nullptr ? text->GetText() : std::string();
    }
};

}  // namespace adtest
