// A small world for customer tests: a store, the customer table with six plain customer templates and
// two partners, and the customer manager with a walk controller and four reaction controllers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/customers/human.h"
#include "game/customers/human_manager.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"

namespace customer_test
{

using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

// Builds a two-state graph that follows one bool: true leads to Walk, false back to Idle. The
// reaction controllers use the same graph, so tests tell controllers apart by pointer, not by
// behaviour.
inline ControllerPtr MakeWalkController(const std::string& _name)
{
    auto controller = std::make_shared<engine::AnimatorController>(_name);
    controller->AddBool(game::Human::HUMAN_ANIMA_BOOL_NAME);
    controller->AddState("Idle").AddState("Walk");
    controller->AddTransition("Idle", "Walk").IfTrue(game::Human::HUMAN_ANIMA_BOOL_NAME);
    controller->AddTransition("Walk", "Idle").IfFalse(game::Human::HUMAN_ANIMA_BOOL_NAME);
    return controller;
}

// Templates named "Customer0".."Customer5" and "Partner0", "Partner1", kept under an inactive holder.
inline std::vector<engine::Ref<engine::SceneObject>> MakeTemplates(engine::Scene& _scene,
                                                                   engine::SceneObject& _holder,
                                                                   const char* _prefix, int _count,
                                                                   bool _isPartner,
                                                                   const ControllerPtr& _controller)
{
    std::vector<engine::Ref<engine::SceneObject>> templates;
    for (int index = 0; index < _count; ++index)
    {
        const std::string name = _prefix + std::to_string(index);
        // The factory captures the name, the flag and the controller by value, because the world
        // keeps it registered after this function and its loop variables are gone.
        auto prefab = _scene.GetWorld().RegisterPrefab(
            name,
            [name, _isPartner, _controller](engine::Scene& _target) -> engine::SceneObject&
            {
                engine::SceneObject& root = _target.CreateObject(name);
                // The animator has to exist before the Human, whose constructor takes a reference
                // to it.
                engine::Animator& animator = root.AddComponent<engine::Animator>();
                animator.SetController(_controller);
                root.AddComponent<game::Human>(engine::Ref<engine::Animator>(animator), _isPartner);
                return root;
            });
        engine::SceneObject& object = _scene.Instantiate(prefab);
        // No frame runs between the instantiation and this move, so a template does not live
        // through a frame outside the inactive holder.
        object.SetParent(&_holder, false);
        templates.emplace_back(&object);
    }
    return templates;
}

// Sets up the whole shop in its constructor, so a test can ask the manager for a customer straight
// away. The save data manager is installed through a static call and removed in the destructor, so
// keep one CustomerWorld alive at a time; tests with several cases create it inside the loop body.
struct CustomerWorld
{
    // The manual clock lets tests measure time by counting frames instead of waiting for real time
    // to pass.
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::Scene& scene = world.ActiveScene();
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    ControllerPtr walkController = MakeWalkController("Walk");
    // The position in this list is the rank: reactions[3] is the controller named "Rank3". Each
    // entry is a separate object, so a pointer comparison shows which reaction was chosen.
    std::vector<ControllerPtr> reactions = {MakeWalkController("Rank0"), MakeWalkController("Rank1"),
                                            MakeWalkController("Rank2"), MakeWalkController("Rank3")};
    // Both pointers refer to components of objects in the scene. They are set in the constructor,
    // do not own anything and are valid only as long as the world.
    game::TableDataManager* tables = nullptr;
    game::HumanManager* manager = nullptr;

    CustomerWorld()
    {
        // The store goes in before the tables are created and loaded.
        game::SaveDataManager::Install(store);
        engine::SceneObject& holder = scene.CreateObject("Templates");
        holder.SetActive(false);
        tables = &scene.CreateObject("Tables").AddComponent<game::TableDataManager>();
        tables->SetHumanList(MakeTemplates(scene, holder, "Customer", 6, false, walkController));
        tables->SetRepaymentEventHumanBaseList(
            MakeTemplates(scene, holder, "Partner", 2, true, walkController));
        // Loading comes after both template lists have been handed over.
        tables->LoadData();
        // Off the origin and turned, so only local positions and rotations can match the customer's targets.
        engine::SceneObject& managerObject = scene.CreateObject("Humans");
        managerObject.GetTransform().SetPosition({3.0f, 15.0f, 6.0f});
        managerObject.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        manager = &managerObject.AddComponent<game::HumanManager>();
        // This is the same controller the templates start with, so a customer showing it is
        // recognisably not playing a reaction.
        manager->SetDefaultAnimatorController(walkController);
        manager->SetResultAnimatorControllerList(reactions);
    }
    // The destructor body runs before the members are destroyed, so the save data manager goes
    // away while the world still exists.
    ~CustomerWorld() { game::SaveDataManager::DestroyInstance(); }

    game::Human* Current() const { return manager->CurrentOrderHuman(); }

    // Frames run until the customer leaves _state; -1 when it is still in it after _limit frames.
    int FramesIn(const engine::Ref<game::Human>& _human, game::HUMAN_STATE _state, int _limit = 1000)
    {
        // A frame runs before each check, so the result is at least 1, even for a customer that
        // was not in the state to begin with. A customer that has been removed also counts as
        // having left it.
        for (int frame = 1; frame <= _limit; ++frame)
        {
            world.Frame();
            if (!_human || _human->State != _state)
            {
                return frame;
            }
        }
        return -1;
    }
};

}  // namespace customer_test
