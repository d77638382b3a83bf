// The toast's step: the next notice as soon as the card is free, each for kShownSeconds.
#include "presentation/NoticeToast.h"

#include "content/ui_kit.h"
#include "engine/game_time.h"
#include "engine/player_notices.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"

namespace game {

namespace kit = content::ui;

void NoticeToast::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(card), BUSGAME_WIRED(title), BUSGAME_WIRED(detail)});
    // Hidden means free to update, so the first notice can be taken on the first update.
    card->setActive(false);
}

// The card's own active state tells whether a notice is on show; there is no separate flag to keep
// in step with it.
void NoticeToast::update() {
    if (card->activeSelf()) {
        // Unscaled time lets a notice run out even while the game clock is stopped, as it is
        // behind the failed dialog.
        shownFor_ += time().unscaledDeltaTime;
        if (shownFor_ < kShownSeconds) return;
        // There is no return after hiding, so a waiting notice can replace the old one within the
        // same update.
        card->setActive(false);
    }
    engine::PlayerNotices* notices = engine::PlayerNotices::of(engine());
    if (!notices) return;
    if (auto n = notices->next()) {
        title->setText(n->title);
        detail->setText(n->detail);
        card->setActive(true);
        // Without this reset the next notice would start with the old one's full time and vanish
        // on the following update.
        shownFor_ = 0.0f;
    }
}

NoticeToast& spawnNoticeToast(engine::SceneObject& parent) {
    engine::SceneObject& canvas = kit::canvas(parent, "Notices", kit::layers::notices).object();
    // At the foot of the screen, between the steering and the pedals of the play scene and below
    // the dialogs' buttons.
    engine::SceneObject& card = kit::element(canvas, "NoticeCard", {.anchor = kit::anchors::bottomCentre,
                                                                      .pivot = {0.5f, 0.0f},
                                                                      .position = {0.0f, 16.0f},
                                                                      .size = {720.0f, 112.0f}});
    kit::panel(card, kit::colours::panel, 24.0f, /*takesPresses=*/false);
    // Both text lines are 680 wide and centred in the 720 card, which leaves 20 on either side.
    engine::SceneObject& top = kit::element(card, "TitleLine", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                                .position = {0.0f, -12.0f}, .size = {680.0f, 40.0f}});
    engine::SceneObject& bottom = kit::element(card, "DetailLine", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f},
                                                                    .position = {0.0f, 12.0f}, .size = {680.0f, 52.0f}});
    // The component sits on the canvas, not on the card, because it has to keep updating while the
    // card is hidden. The three pointers must be set before start checks them.
    auto& toast = canvas.addComponent<NoticeToast>();
    toast.card = &card;
    toast.title = &kit::label(top, "NoticeTitle", "", {.size = 28.0f, .bold = true, .colour = kit::colours::accent});
    toast.detail = &kit::label(bottom, "NoticeDetail", "", {.size = 21.0f, .colour = kit::colours::hint});
    return toast;
}

}  // namespace game
