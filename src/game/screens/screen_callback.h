// ScreenCallback: a tag callback that reaches a screen through a handle, for the ad manager, which
// outlives the scene: a video that closes after its screen is gone calls nothing.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/services/ad_plugin_manager.h"

namespace game
{

template <class Screen>
ADPluginManager::AdCallback ScreenCallback(Screen& _screen, void (Screen::*_handler)(const std::string&))
{
    engine::Ref<Screen> screen(&_screen);
    return [screen, _handler](const std::string& _tag)
    {
        if (screen)
        {
            (screen.Get()->*_handler)(_tag);
        }
    };
}

}  // namespace game
