// SingleInstance: a behaviour that registers itself as its class's Instance when it is created
// (Awake) and clears the registration when it is destroyed, so each new world starts clean.
//
//   class StageManager : public engine::SingleInstance<StageManager> { ... };
//   class OrderUnit : public engine::SingleInstance<OrderUnit, BaseUnit> { ... };
//
// A subclass that overrides Awake or OnDestroy calls these first / last.
#pragma once

#include "engine/core/behaviour.h"

namespace engine
{

template <class Self, class Base = Behaviour>
class SingleInstance : public Base
{
public:
    static inline Self* Instance = nullptr;

    void Awake() override
    {
        Base::Awake();
        Instance = static_cast<Self*>(this);
    }

    void OnDestroy() override
    {
        if (Instance == static_cast<Self*>(this))
        {
            Instance = nullptr;
        }
        Base::OnDestroy();
    }
};

}  // namespace engine
