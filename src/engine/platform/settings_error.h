// The error thrown when a settings layer is missing or holds a bad field.
#pragma once

#include <stdexcept>

namespace engine
{

// One line: "<file or 'command line'>: <field path> <what is wrong>". Never quotes a field's value,
// so the ad SDK key cannot leak through it.
class SettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
