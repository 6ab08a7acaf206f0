// Test helpers: a behaviour that writes every hook it receives into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace enginetest
{

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour
{
public:
    Recorder(std::shared_ptr<Journal> _journal, std::string _name)
        : m_Journal(std::move(_journal)), m_Name(std::move(_name))
    {
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int CountOf(const std::string& _hook) const
    {
        int count = 0;
        for (const auto& line : *m_Journal)
        {
            count += line == m_Name + "." + _hook ? 1 : 0;
        }
        return count;
    }

private:
    void Note(const char* _hook) { m_Journal->push_back(m_Name + "." + _hook); }

    std::shared_ptr<Journal> m_Journal;
    std::string m_Name;
};

// The journal entries of one frame: runs the frame and returns what was written during it.
inline Journal FrameJournal(engine::World& _world, Journal& _journal)
{
    const std::size_t before = _journal.size();
    _world.Frame();
    return Journal(_journal.begin() + static_cast<std::ptrdiff_t>(before), _journal.end());
}

}  // namespace enginetest
