// Level selection's objects, authored as the lock display expects them: every level button shown,
// every lock hidden, every tag in its completed look; the display then locks what is not open.
#include "scenes/level_selection_scene.h"

#include <string>

#include "content/game_content.h"
#include "content/menu_kit.h"
#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "frontend/LevelSelectionScript.h"
#include "scenes/menu_backdrop.h"
#include "scenes/spawn_sound_manager.h"

namespace game::scenes {
namespace {
namespace ui = content::ui;
namespace menu = content::menu;
using engine::SceneObject;

// Ten levels a row, three rows, in reading order.
constexpr int kColumns = 10;
// In canvas units. A tile and its gap make a step of 114, so a full row is 10 * 100 + 9 * 14 =
// 1126 wide. The grid's size and the tiles' positions both derive from these two values and so
// stay in step.
constexpr float kTile = 100.0f, kGap = 14.0f;

// `index` counts from 0, and y runs negative because places are measured down from the grid's top
// left. Level 15 has index 14: column 4, row 1, so its centre lies at 50 + 4 * 114 = 506 across
// and -50 - 114 = -164 down. With the pivot in the centre, `grow` widens the tile evenly on all
// sides without moving it.
ui::Place tilePlace(int index, float grow = 0.0f) {
    const int column = index % kColumns, row = index / kColumns;
    return {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::centre,
            .position = {kTile * 0.5f + column * (kTile + kGap), -kTile * 0.5f - row * (kTile + kGap)},
            .size = glm::vec2(kTile + grow)};
}

// `level` counts from 1 in the name, the caption and the handler; only the place needs the index
// from 0.
SceneObject& levelButton(SceneObject& parent, int level, LevelSelectionScript& script) {
    auto& b = ui::button(parent, names::ui::levelTile + std::to_string(level), std::to_string(level), tilePlace(level - 1));
    auto* face = b.object().getComponent<engine::ui::Image>();
    face->sprite = content::menu::levelTileSprite();
    face->colour = glm::vec4(1.0f);
    b.object().findChild(names::child::buttonLabel)->getComponent<engine::ui::Text>()->fontSize = 40.0f;
    // `level` is captured by value because the parameter is gone by the time of a press; `script`
    // is held by reference and has to be alive whenever the handler runs.
    script.listen(b.onClick, [&script, level](SceneObject&) { script.LevelSelect(level); });
    return b.object();
}

// A completed level's tag: a green tick in the tile's top-right corner.
SceneObject& completedTag(SceneObject& tile) {
    SceneObject& tag = ui::element(tile, names::ui::levelTag, {.anchor = ui::anchors::topRight, .position = {-14, -14}, .size = {32, 32}});
    auto& disc = tag.addComponent<engine::ui::Image>();
    disc.sprite = engine::ui::discSprite(64);
    disc.colour = ui::colours::go;
    // The tick lies over the tile's corner, so a press there has to pass through to the level
    // button.
    disc.raycastTarget = false;
    ui::label(tag, "Label", "\u2713", {.size = 24.0f, .bold = true});
    return tag;
}

}  // namespace

void buildLevelSelection(SceneObject& root, const content::GameContent& content) {
    auto& script = root.createChild("LevelSelection").addComponent<LevelSelectionScript>();
    script.sound = spawnSoundManager(root, {.menuMusic = true}).manager;
    buildMenuBackdrop(root, content);
    script.i_open = menu::openLevelTileSprite();

    SceneObject& screen = menu::screen(root, "Choose a level");
    const float width = kColumns * kTile + (kColumns - 1) * kGap;
    // Rounds up, so a part-filled row still gets its full height: 30 levels give 39 / 10 = 3 rows,
    // 31 give 40 / 10 = 4.
    const int rows = (content.levels.count() + kColumns - 1) / kColumns;
    const float height = rows * kTile + (rows - 1) * kGap;
    // Same centre as the grid and 44 larger each way, which leaves a margin of 22 around the
    // tiles.
    menu::glassPanel(screen, "GridPlate", {.position = {0, 10}, .size = {width + 44, height + 44}});
    SceneObject& grid = ui::element(screen, "Grid", {.position = {0, 10}, .size = {width, height}});

    // Drawn first, so it frames the chosen tile from behind.
    SceneObject& marks = ui::filler(grid, "Marks");
    script.selectedMark = &ui::element(marks, "Selected", tilePlace(0, 18.0f));
    ui::panel(*script.selectedMark, ui::colours::text, 26.0f, false);

    // Two parents of the same size, so one tilePlace puts a lock exactly over its level's button.
    // Locks come second to lie on top. In both, the child at position level - 1 belongs to
    // `level`.
    script.levelsParent = &ui::filler(grid, "Levels");
    script.levelsLock = &ui::filler(grid, "Locks");
    for (int level = 1; level <= content.levels.count(); ++level) {
        SceneObject& tile = levelButton(*script.levelsParent, level, script);
        // Pushed in level order, so the tag of `level` is at index level - 1.
        script.i_tag.push_back(&completedTag(tile));

        auto& lock = ui::button(*script.levelsLock, names::ui::levelLock + std::to_string(level), "", tilePlace(level - 1),
                                ui::colours::neutral);
        menu::padlock(lock.object(), "Padlock", {.size = {46, 54}});
        script.listen(lock.onClick, [&script](SceneObject&) { script.LockClicked(); });
        lock.object().setActive(false);
    }

    auto& start = ui::button(screen, names::ui::start, "Start",
                             {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                              .position = {0, 40}, .size = {340, 110}},
                             ui::colours::go);
    auto& back = menu::backButton(screen);
    script.listen(start.onClick, [&script](SceneObject& b) { script.StartClicked(b); });
    script.listen(back.onClick, [&script](SceneObject& b) { script.BackClicked(b); });

    const menu::Dialog lockDialog =
        menu::dialog(root, "lockDialog", "Locked", "Finish the newest open level to open the next one.");
    auto& ok = menu::dialogButton(lockDialog, names::ui::ok, "OK", 0, ui::colours::go);
    script.listen(ok.onClick, [&script](SceneObject& b) { script.LockDialogeOkBtn(b); });
    script.lockDialog = lockDialog.root;

    script.loading = menu::dialog(root, names::ui::loading, "Loading...", "").root;
}

}  // namespace game::scenes
