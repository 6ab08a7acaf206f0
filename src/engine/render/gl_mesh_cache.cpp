// GlMeshCache: interleaved vertex upload (position, normal, uv) and weak-pointer bookkeeping.
#include "engine/render/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace engine
{

namespace
{

// One vertex as it lies in the buffer: eight floats, so with 4-byte floats a 32-byte stride,
// position at 0, normal at 12 and uv at 24. Upload takes stride and offsets from this struct, so a
// new field also needs its own attribute pointer there.
struct PackedVertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

// Neither ordering before the other means both share a control block. That still works once _a has
// expired, when lock() could only return null.
bool SameOwner(const std::weak_ptr<const Mesh>& _a, const std::shared_ptr<const Mesh>& _b)
{
    return !_a.owner_before(_b) && !_b.owner_before(_a);
}

}  // namespace

GlMeshCache::~GlMeshCache()
{
    for (auto& [mesh, entry] : m_Entries)
    {
        Delete(entry.gpu);
    }
}

// _mesh must not be null. The reference points into the map: it survives later insertions, but not
// the erasing of its entry in ReleaseUnused.
const GlMeshCache::GpuMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& _mesh, bool& _uploaded)
{
    _uploaded = false;
    auto found = m_Entries.find(_mesh.get());
    if (found != m_Entries.end())
    {
        // Same record and same size: the upload is current. Meshes are shared as const, so a change in
        // place is not expected; a resize is still caught.
        if (SameOwner(found->second.mesh, _mesh) && found->second.vertexCount == _mesh->VertexCount() &&
            found->second.gpu.indexCount == static_cast<int>(_mesh->Indices().size()))
        {
            return found->second.gpu;
        }
        // Upload generates new GL names over the old ones, so these must be freed first or they
        // would leak.
        Delete(found->second.gpu);
    }
    else
    {
        found = m_Entries.emplace(_mesh.get(), Entry{}).first;
    }
    Entry& entry = found->second;
    entry.mesh = _mesh;
    entry.vertexCount = _mesh->VertexCount();
    Upload(*_mesh, entry.gpu);
    _uploaded = true;
    return entry.gpu;
}

int GlMeshCache::ReleaseUnused()
{
    int released = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        // The key dangles once the mesh is gone, so only the weak_ptr may be asked about it; the
        // key is never dereferenced.
        if (it->second.mesh.expired())
        {
            Delete(it->second.gpu);
            it = m_Entries.erase(it);
            ++released;
        }
        else
        {
            ++it;
        }
    }
    return released;
}

void GlMeshCache::Upload(const Mesh& _mesh, GpuMesh& _gpu)
{
    const auto& positions = _mesh.Positions();
    const auto& normals = _mesh.Normals();
    const auto& uvs = _mesh.Uvs();
    std::vector<PackedVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        // A mesh without normals is lit as if it faced up rather than going black.
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3::Up();
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::Zero();
        vertices[i] = {
            {positions[i].x, positions[i].y, positions[i].z}, {normal.x, normal.y, normal.z}, {uv.x, uv.y}};
    }

    glGenVertexArrays(1, &_gpu.vertexArray);
    glGenBuffers(1, &_gpu.vertexBuffer);
    glGenBuffers(1, &_gpu.indexBuffer);
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute pointers. Each pointer also captures the buffer bound to GL_ARRAY_BUFFER at the
    // time of its call.
    glBindVertexArray(_gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_mesh.Indices().size() * sizeof(std::uint32_t)),
                 _mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    // Unbound so that a later index buffer binding elsewhere cannot replace the one recorded here.
    glBindVertexArray(0);
    _gpu.indexCount = static_cast<int>(_mesh.Indices().size());
}

void GlMeshCache::Delete(GpuMesh& _gpu)
{
    glDeleteVertexArrays(1, &_gpu.vertexArray);
    glDeleteBuffers(1, &_gpu.vertexBuffer);
    glDeleteBuffers(1, &_gpu.indexBuffer);
    // Zeroed names make a repeated Delete harmless, since GL ignores name 0.
    _gpu = GpuMesh{};
}

}  // namespace engine
