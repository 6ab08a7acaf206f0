// FitInParent: scales its element uniformly so its rectangle fits inside its parent's, keeping its
// aspect, for a layout authored at one fixed size that has to live in an area of another shape (a
// 9:16 screen layout inside a safe area with insets, say). Centre the element in its parent (anchors
// and pivot at 0.5) for even margins. It refits every frame, so it follows its parent's changes; a
// rectangle of its own without area keeps the scale it has.
#pragma once

#include "engine/core/behaviour.h"

namespace engine
{

class FitInParent : public Behaviour
{
public:
    // Sets the local scale (x and y alike; z is kept) that fits the rectangle inside the parent's.
    void Fit();

    void LateUpdate() override { Fit(); }
};

}  // namespace engine
