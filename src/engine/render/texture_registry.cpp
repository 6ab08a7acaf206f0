// TextureRegistry: a map of weak entries, pruned as sources expire.
#include "engine/render/texture_registry.h"

#include <map>

namespace engine
{

namespace
{

std::map<std::string, std::weak_ptr<const TextureSource>, std::less<>>& Entries()
{
    // Built on the first call, so registering does not depend on the order in which static objects
    // are initialised. std::less<> lets find and erase look up a string_view without building a
    // string.
    static std::map<std::string, std::weak_ptr<const TextureSource>, std::less<>> entries;
    return entries;
}

}  // namespace

void TextureRegistry::Register(std::string _key, std::weak_ptr<const TextureSource> _source)
{
    auto& entries = Entries();
    // Find leaves expired entries in place, so clearing them here is what keeps the map from
    // growing.
    std::erase_if(entries, [](const auto& _entry) { return _entry.second.expired(); });
    entries.insert_or_assign(std::move(_key), std::move(_source));
}

void TextureRegistry::Unregister(std::string_view _key)
{
    auto& entries = Entries();
    if (const auto found = entries.find(_key); found != entries.end())
    {
        entries.erase(found);
    }
}

std::shared_ptr<const TextureSource> TextureRegistry::Find(std::string_view _key)
{
    auto& entries = Entries();
    const auto found = entries.find(_key);
    // An expired entry locks to nullptr; otherwise the result keeps the source alive while the
    // caller holds it.
    return found != entries.end() ? found->second.lock() : nullptr;
}

}  // namespace engine
