/*
 * Turns the total play count into a position within the block, lights the icons up to it and moves
 * the cursor there.
 */
#include "game/screens/play_counter_ui.h"

#include "game/progress/acquired_data_manager.h"

namespace game
{

void PlayCounterUI::Show(bool _isCleared)
{
    if (AcquiredDataManager::Instance == nullptr)
    {
        return;
    }
    const int playCount = AcquiredDataManager::Instance->PlayCount();
    // A cleared play is already in the count, hence the minus one: at 10 it gives index 9, the
    // block's last icon, while an uncleared 10 gives 0, the first.
    const int index = _isCleared ? (playCount - 1) % BLOCK_PLAY_COUNT : playCount % BLOCK_PLAY_COUNT;
    for (std::size_t i = 0; i < m_CountImageList.size(); ++i)
    {
        if (ProgressIcon* icon = m_CountImageList[i].Get())
        {
            const int position = static_cast<int>(i);
            // At index 3 a cleared show lights icons 0 to 3, an uncleared one 0 to 2.
            icon->Init(_isCleared ? position <= index : position < index);
        }
    }
    // A cleared show before any play was counted has no icon to point at.
    if (index < 0 || index >= static_cast<int>(m_CountImageList.size()) || !m_Cursor)
    {
        return;
    }
    const ProgressIcon* current = m_CountImageList[static_cast<std::size_t>(index)].Get();
    if (current == nullptr || current->GetRectTransform() == nullptr)
    {
        return;
    }
    m_Cursor->SetAnchoredPosition(
        engine::Vector2(current->GetRectTransform()->AnchoredPosition().x, current->CursorPosY()));
}

}  // namespace game
