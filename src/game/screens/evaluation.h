// Evaluation: one criterion's row of stars on the result screen.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game
{

class Evaluation : public engine::Behaviour
{
public:
    // Authoring: the row's star images, in order.
    void SetStarList(std::vector<engine::Ref<engine::Image>> _stars) { m_StarList = std::move(_stars); }
    const std::vector<engine::Ref<engine::Image>>& StarList() const { return m_StarList; }

    // Lights the first _star images (the image components are switched, not their objects).
    void ShowEvaluation(int _star);

private:
    std::vector<engine::Ref<engine::Image>> m_StarList;
};

}  // namespace game
