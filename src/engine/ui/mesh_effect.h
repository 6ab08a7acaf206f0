// MeshEffect: a behaviour that rewrites the mesh of the graphic on its object each time that graphic
// is rebuilt (for instance a colour gradient over the vertex positions). Effects run in component order.
// Subclasses call SetVerticesDirty() when a setting changes, and call the base if they override
// OnEnable or OnDisable, so the graphic rebuilds with or without them.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/vertex_stream.h"

namespace engine
{

class MeshEffect : public Behaviour
{
public:
    virtual void ModifyMesh(VertexStream& _stream) = 0;

protected:
    void SetVerticesDirty();

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    void OnAttached() override { SetVerticesDirty(); }
    void OnDetached() override { SetVerticesDirty(); }
};

}  // namespace engine
