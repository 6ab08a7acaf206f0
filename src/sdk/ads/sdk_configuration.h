// SdkConfiguration: what the mediation SDK reports once it has initialised.
#pragma once

namespace sdk
{

// Whether the player must be asked for consent before personalised advertising.
enum class ConsentDialogState
{
    UNKNOWN,
    APPLIES,
    DOES_NOT_APPLY,
};

// The member name, e.g. "DOES_NOT_APPLY", for logs.
constexpr const char* ConsentDialogStateName(ConsentDialogState _state)
{
    switch (_state)
    {
        case ConsentDialogState::APPLIES:
            return "APPLIES";
        case ConsentDialogState::DOES_NOT_APPLY:
            return "DOES_NOT_APPLY";
        case ConsentDialogState::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

struct SdkConfiguration
{
    ConsentDialogState consentDialogState = ConsentDialogState::UNKNOWN;

    const char* ConsentDialogStateText() const { return ConsentDialogStateName(consentDialogState); }
};

}  // namespace sdk
