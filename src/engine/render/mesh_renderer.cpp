// Material slots, per-renderer material copies and world bounds.
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace engine
{

namespace
{
// Manages a renderer's material slots, derives its world bounds from mesh and transform, and
// registers it with RenderScene while attached. Slot 0 holds either a shared material or a private
// copy, and m_OwnsInstance tells which. This constant gives the getters something to return by
// reference when there is no material.
const std::shared_ptr<Material> NO_MATERIAL;
}  // namespace

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const
{
    return m_Materials.empty() ? NO_MATERIAL : m_Materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> _material)
{
    if (m_Materials.empty())
    {
        m_Materials.push_back(std::move(_material));
    }
    else
    {
        m_Materials.front() = std::move(_material);
    }
    // The new material may be shared, so the next InstanceMaterial call has to copy it again.
    m_OwnsInstance = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> _materials)
{
    m_Materials = std::move(_materials);
    m_OwnsInstance = false;
}

const std::shared_ptr<Material>& MeshRenderer::InstanceMaterial()
{
    if (m_Materials.empty() || m_Materials.front() == nullptr)
    {
        return NO_MATERIAL;
    }
    if (!m_OwnsInstance)
    {
        auto copy = m_Materials.front()->Clone();
        copy->SetName(copy->Name() + " (Instance)");
        // The copy takes over slot 0, so SharedMaterial returns it too from now on; other
        // renderers keep the original.
        m_Materials.front() = std::move(copy);
        m_OwnsInstance = true;
    }
    return m_Materials.front();
}

engine::Bounds MeshRenderer::Bounds() const
{
    const Transform& transform = GetTransform();
    if (m_Mesh == nullptr)
    {
        return {transform.Position(), Vector3::Zero()};
    }
    return m_Mesh->Bounds().Transformed(transform.LocalToWorldMatrix());
}

void MeshRenderer::OnAttached()
{
    RenderScene::For(GetWorld()).Add(*this);
}

void MeshRenderer::OnDetached()
{
    if (auto* registry = GetWorld().GetSystem<RenderScene>())
    {
        registry->Remove(*this);
    }
}

}  // namespace engine
