// GetWindowUI: the upgrade window on the result screen, showing an upgrade that the play just counted
// unlocks when that upgrade comes without the bonus window. Every unlocked upgrade is reported here.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/ui/image.h"

namespace game
{

class GetWindowUI : public engine::SingleInstance<GetWindowUI>
{
public:
    // Bool parameter of the window's animator that opens and closes it.
    static constexpr const char* IS_SHOW_PARAMETER = "IsShow";

    // The window's animator, taken from its object when the behaviour is created.
    engine::Animator* GetAnimator() const { return m_Animator.Get(); }

    // Authoring: the upgrade's picture.
    void SetItemImage(engine::Ref<engine::Image> _image) { m_ItemImage = std::move(_image); }

    void Show();
    void Hide();

    void Awake() override;

private:
    engine::Ref<engine::Image> m_ItemImage;
    engine::Ref<engine::Animator> m_Animator;
};

}  // namespace game
