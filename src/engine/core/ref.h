// Ref<T>: a handle to a scene object or component that reads empty once its target is destroyed.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine
{

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // From anything that is an engine Object.
    template <class U>
        requires std::convertible_to<U*, T*> && std::derived_from<U, Object>
    Ref(U* _target)
    {
        if (_target != nullptr)
        {
            m_Target = _target;
            m_Liveness = _target->GetLiveness();
        }
    }

    template <class U>
        requires std::convertible_to<U*, T*> && std::derived_from<U, Object>
    Ref(U& _target) : Ref(&_target)
    {
    }

    // For interfaces that are not Objects themselves: name the Object that owns the interface.
    Ref(T* _target, const Object& _owner)
    {
        if (_target != nullptr)
        {
            m_Target = _target;
            m_Liveness = _owner.GetLiveness();
        }
    }

    // Up-casts between handles.
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& _other) : m_Target(_other.m_Target), m_Liveness(_other.m_Liveness)
    {
    }

    T* Get() const { return (m_Liveness != nullptr && m_Liveness->alive) ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // A handle equals another when both point at the same live target, or both read empty.
    template <class U>
    bool operator==(const Ref<U>& _other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(_other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* _other) const { return Get() == _other; }

    void Reset()
    {
        m_Target = nullptr;
        m_Liveness.reset();
    }

    // A handle of another type to the same target, empty when the target is not a U.
    template <class U>
    Ref<U> Cast() const
    {
        Ref<U> result;
        if (U* cast = dynamic_cast<U*>(Get()))
        {
            result.m_Target = cast;
            result.m_Liveness = m_Liveness;
        }
        return result;
    }

private:
    template <class>
    friend class Ref;

    T* m_Target = nullptr;
    std::shared_ptr<Liveness> m_Liveness;
};

}  // namespace engine
