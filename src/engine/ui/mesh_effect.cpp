// MeshEffect: telling the graphic on the same object to rebuild.
#include "engine/ui/mesh_effect.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

void MeshEffect::SetVerticesDirty()
{
    const RectTransform* rect = RectTransform::Find(GetSceneObject());
    if (Graphic* graphic = rect != nullptr ? rect->GetGraphic() : nullptr)
    {
        graphic->SetVerticesDirty();
    }
}

}  // namespace engine
