// DependencyStatus: the outcome of the analytics SDK's dependency check.
#pragma once

namespace sdk
{

enum class DependencyStatus
{
    AVAILABLE,
    // Something the SDK needs (its data directory) does not exist.
    UNAVAILABLE_MISSING,
    // It exists but may not be written.
    UNAVAILABLE_PERMISSION,
    UNAVAILABLE_OTHER,
};

// The member name, e.g. "UNAVAILABLE_MISSING", for logs.
constexpr const char* DependencyStatusName(DependencyStatus _status)
{
    switch (_status)
    {
        case DependencyStatus::AVAILABLE:
            return "AVAILABLE";
        case DependencyStatus::UNAVAILABLE_MISSING:
            return "UNAVAILABLE_MISSING";
        case DependencyStatus::UNAVAILABLE_PERMISSION:
            return "UNAVAILABLE_PERMISSION";
        case DependencyStatus::UNAVAILABLE_OTHER:
            break;
    }
    return "UNAVAILABLE_OTHER";
}

}  // namespace sdk
