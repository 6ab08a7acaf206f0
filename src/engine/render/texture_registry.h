// TextureRegistry: the process-wide list of in-memory textures by key, so the renderer can resolve a
// key such as a font's atlas without knowing who made it. Entries are weak: a source that goes away
// simply stops resolving, and the renderer then drops its copy. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture_source.h"

namespace engine
{

class TextureRegistry
{
public:
    // Replaces any earlier source under the same key.
    static void Register(std::string _key, std::weak_ptr<const TextureSource> _source);
    static void Unregister(std::string_view _key);
    // The live source for the key, or nullptr.
    static std::shared_ptr<const TextureSource> Find(std::string_view _key);
};

}  // namespace engine
