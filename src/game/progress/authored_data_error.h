// AuthoredDataError: an authored data file the game cannot start with. The message names the file,
// the entry and the field, so whoever edits the data can find the fault at once.
#pragma once

#include <stdexcept>
#include <string>

namespace game
{

class AuthoredDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
