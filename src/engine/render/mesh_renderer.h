// MeshRenderer: draws a mesh with a list of materials at its object's transform. It holds data
// only; the renderer reads it through RenderScene.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine
{

class MeshRenderer : public Behaviour
{
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<const Mesh> _mesh) { m_Mesh = std::move(_mesh); }

    // Slot 0, the main material; empty when there is none. Changing it changes every renderer sharing it.
    const std::shared_ptr<Material>& SharedMaterial() const;
    // Replaces slot 0 (adding it when the list is empty).
    void SetSharedMaterial(std::shared_ptr<Material> _material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> _materials);

    // This renderer's own copy of slot 0, made on the first call and kept until slot 0 is replaced,
    // so a colour change through it touches no other renderer. Empty when slot 0 is empty.
    const std::shared_ptr<Material>& InstanceMaterial();

    // The mesh bounds carried into world space by the object's transform (position, rotation, scale);
    // a zero box at the object's position when there is no mesh.
    engine::Bounds Bounds() const;

    // Read by a later shadow pass.
    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool _cast) { m_CastShadows = _cast; }
    bool ReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool _receive) { m_ReceiveShadows = _receive; }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    std::shared_ptr<const Mesh> m_Mesh;
    std::vector<std::shared_ptr<Material>> m_Materials;
    bool m_OwnsInstance = false;  // slot 0 is a copy made by InstanceMaterial
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
};

}  // namespace engine
