// UiDrawList: a frame's UI flattened for drawing: every graphic of every root canvas, bottom to top, as
// one list of screen-pixel vertices, cut into batches of graphics that share a texture. A graphic joins
// the last batch of its texture when nothing in the batches after that one overlaps it on screen, so
// where graphics overlap they still draw in order; elsewhere order cannot show. A label on each of three
// panels thus takes two draws, not six. It knows nothing of GL, so it is tested on its own.
//
// Vertex colours are the graphics' own (colour times tint) times the panel groups' alpha. Graphics that
// are fully transparent are left out. An empty texture key means the plain white texture. It only reads
// the graphics: texts come laid out in their resolved font, so drawing changes nothing in the scene.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color32.h"

namespace engine
{

class World;

class UiDrawList
{
public:
    struct Vertex
    {
        // Screen pixels, origin bottom-left.
        float x = 0.0f;
        float y = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        Color32 color;
    };

    struct Batch
    {
        // Valid until the graphics change; use it within the frame.
        std::string_view textureKey;
        int firstVertex = 0;
        int vertexCount = 0;
        // Plain colour, every vertex fully opaque: it covers what is under it, so needs no blending.
        bool opaque = false;
    };

    // Rebuilds the lists (keeping their storage).
    void Build(World& _world);

    const std::vector<Vertex>& Vertices() const { return m_Vertices; }
    const std::vector<Batch>& Batches() const { return m_Batches; }
    bool Empty() const { return m_Batches.empty(); }

private:
    // Where a graphic's vertices are while the list is built, and the batch it went to.
    struct Placed
    {
        int batch = 0;
        int firstVertex = 0;
        int vertexCount = 0;
    };
    // Screen pixels covered by a batch so far (the box around its graphics).
    struct Box
    {
        float xMin = 0.0f;
        float yMin = 0.0f;
        float xMax = 0.0f;
        float yMax = 0.0f;
    };

    std::vector<Vertex> m_Vertices;
    std::vector<Batch> m_Batches;
    // Kept between builds for their storage.
    std::vector<Vertex> m_Staged;
    std::vector<Placed> m_Placed;
    std::vector<Box> m_Boxes;
    // Per batch, how many of its vertices are laid out so far.
    std::vector<int> m_Filled;
};

}  // namespace engine
