/*
 * Scales an element by the smaller of the parent-to-own width and height ratios, worked out afresh
 * from both rectangles on each call and written only when x or y differs.
 */
#include "engine/ui/fit_in_parent.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

void FitInParent::Fit()
{
    const RectTransform* rect = RectTransform::Find(GetSceneObject());
    const RectTransform* parent = rect != nullptr ? rect->ParentRectTransform() : nullptr;
    if (parent == nullptr)
    {
        return;
    }
    const Rect own = rect->GetRect();
    const Rect area = parent->GetRect();
    // Written as a negation so that NaN is refused along with zero and negative sizes, before the
    // divisions below.
    if (!(own.width > 0.0f) || !(own.height > 0.0f))
    {
        return;
    }
    // The tighter axis decides: 1000 x 2000 in an area of 800 x 1000 gives min(0.8, 0.5) = 0.5, so
    // it shows as 500 x 1000.
    const float scale = Mathf::Min(area.width / own.width, area.height / own.height);
    Transform& transform = GetSceneObject().GetTransform();
    const Vector3& current = transform.LocalScale();
    if (current.x != scale || current.y != scale)
    {
        transform.SetLocalScale(Vector3(scale, scale, current.z));
    }
}

}  // namespace engine
