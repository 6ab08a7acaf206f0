/*
 * Enables the star images whose index is below the result: 2 lights entries 0 and 1.
 */
#include "game/screens/evaluation.h"

namespace game
{

void Evaluation::ShowEvaluation(int _star)
{
    for (std::size_t i = 0; i < m_StarList.size(); ++i)
    {
        if (engine::Image* star = m_StarList[i].Get())
        {
            star->SetEnabled(static_cast<int>(i) < _star);
        }
    }
}

}  // namespace game
