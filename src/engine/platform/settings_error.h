// The error thrown when a settings layer is missing or holds a bad field.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine
{

// One line: "<file or 'command line'>: <field path> <what is wrong>". Never quotes a field's value,
// so a secret cannot leak through it.
class SettingsError : public std::runtime_error
{
public:
    SettingsError(std::string_view _source, std::string_view _problem)
        : std::runtime_error(std::string(_source) + ": " + std::string(_problem)), m_Source(_source)
    {
    }

    // The file, or "command line", that held the bad field.
    const std::string& Source() const { return m_Source; }

private:
    std::string m_Source;
};

}  // namespace engine
