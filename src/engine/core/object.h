// Base of everything that lives in a scene (objects and components): carries the liveness
// record that handles check, so a handle to a destroyed thing reads empty instead of dangling.
#pragma once

#include <memory>

namespace engine
{

struct Liveness
{
    bool alive = true;
};

class Object
{
public:
    Object() : m_Liveness(std::make_shared<Liveness>()) {}
    virtual ~Object() { m_Liveness->alive = false; }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return m_Liveness->alive; }
    const std::shared_ptr<Liveness>& GetLiveness() const { return m_Liveness; }

private:
    friend class World;

    // Called when the engine destroys the object, before its memory goes: handles empty at once.
    void MarkDead() { m_Liveness->alive = false; }

    std::shared_ptr<Liveness> m_Liveness;
};

}  // namespace engine
