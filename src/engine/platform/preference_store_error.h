// The error a preference store throws when it cannot be opened, read or written.
#pragma once

#include <stdexcept>

namespace engine
{

// Messages name the file but never a stored value: values may hold the player's records.
class PreferenceStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
