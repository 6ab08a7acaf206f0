// PlayCounterUI: where the current play stands in its block of ten plays: the icons of the plays
// already done are lit and the cursor points at the current play's icon. It keeps no state of its
// own and is redrawn from the saved play count on every Show.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/progress_icon.h"

namespace game
{

class PlayCounterUI : public engine::SingleInstance<PlayCounterUI>
{
public:
    static constexpr int BLOCK_PLAY_COUNT = 10;

    // Authoring: the cursor and the icons of one block (at least ten).
    void SetCursor(engine::Ref<engine::RectTransform> _cursor) { m_Cursor = std::move(_cursor); }
    void SetCountImageList(std::vector<engine::Ref<ProgressIcon>> _icons)
    {
        m_CountImageList = std::move(_icons);
    }

    // _isCleared: the current play has been counted (the result screen), so its icon is lit too.
    void Show(bool _isCleared);

private:
    engine::Ref<engine::RectTransform> m_Cursor;
    std::vector<engine::Ref<ProgressIcon>> m_CountImageList;
};

}  // namespace game
