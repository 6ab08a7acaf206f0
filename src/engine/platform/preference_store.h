// Where the game keeps its progress: a key-value store of texts, read with a default and written at
// every change.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/preference_store_error.h"

namespace engine
{

// A failed read or write throws PreferenceStoreError. A failed read must never pass for the default:
// the game would then save that default over the player's real progress.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored text, or _defaultValue when the key has never been written.
    virtual std::string GetString(std::string_view _key, std::string_view _defaultValue) const = 0;
    // Stores the text; when this returns without throwing the value is saved.
    virtual void SetString(std::string_view _key, std::string_view _value) = 0;
    virtual bool HasKey(std::string_view _key) const = 0;

    // Writes made while a batch is open reach the store together when the outermost batch ends: a
    // process killed before that keeps none of them, never a part. Batches nest. EndBatch(false)
    // drops the batch's writes from the store (an error stopped the change half-way). A store whose
    // writes cannot be cut off half-way may ignore batches; that is the default.
    virtual void BeginBatch() {}
    virtual void EndBatch(bool _commit) { static_cast<void>(_commit); }

protected:
    PreferenceStore() = default;
};

}  // namespace engine
