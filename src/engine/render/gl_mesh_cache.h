// GlMeshCache: the GPU copies of meshes, keyed by the mesh itself (not its name), uploaded the first
// time a mesh is drawn. Each entry watches its mesh through a weak_ptr, so ReleaseUnused can drop the
// buffers of meshes nothing uses any more, and a new mesh that reuses a freed address is not mistaken
// for the old one. Needs the GL context current for every call and at destruction.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine
{

class GlMeshCache
{
public:
    struct GpuMesh
    {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers for the mesh, uploading it first when needed (then _uploaded is set).
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& _mesh, bool& _uploaded);
    // Drops the buffers of meshes that are gone; returns how many.
    int ReleaseUnused();
    int Count() const { return static_cast<int>(m_Entries.size()); }

private:
    struct Entry
    {
        std::weak_ptr<const Mesh> mesh;
        int vertexCount = 0;
        GpuMesh gpu;
    };

    static void Upload(const Mesh& _mesh, GpuMesh& _gpu);
    static void Delete(GpuMesh& _gpu);

    std::unordered_map<const Mesh*, Entry> m_Entries;
};

}  // namespace engine
