#include "content/ui/ComfortPage.h"

#include <string>

#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "game/hud/MirroredHud.h"
#include "game/screens/ComfortOptions.h"
#include "game/screens/Option.h"
#include "game/screens/SaveFileOptions.h"

namespace content::ui {

namespace {

using engine::Vec2;

constexpr float kColumn = 295;  // the two columns' centres, left and right
constexpr float kWidth = 540;
constexpr float kRows[] = {205, 85, -35, -155};
// Each row holds its control above and the note saying what it does below, together in one finger-high band.
constexpr float kRowHeight = 110;
constexpr float kControlRise = 25;
constexpr float kNoteDrop = -30;
constexpr float kNoteHeight = 36;
constexpr float kTextSize = 30;  // the notes read as large as the controls' labels

// Takes whatever arguments an event passes and ignores them, so one listener fits both the toggles
// and the slider. The handle is copied into it, and a change after the component is gone does
// nothing.
auto Changed(const engine::Handle<game::ComfortOptions>& comfort) {
  return [comfort](auto&&...) {
    if (comfort) comfort->OnChanged();
  };
}

engine::Text& Note(engine::SceneObject& parent, const std::string& name, const std::string& key, const Place& place) {
  return MakeLabel(parent, name, Labels::Get(key + ".note"), place,
                   {.size = kTextSize, .alignment = engine::TextAlignment::Left, .color = Palette::kDimInk});
}

// A toggle whose row carries its note, under the label: a touch on the note works the toggle too.
engine::Toggle& Row(engine::SceneObject& page, const char* name, const std::string& key, Vec2 at,
                    const engine::Handle<game::ComfortOptions>& comfort) {
  engine::Toggle& toggle = MakeToggle(page, name, Labels::Get(key), {{kWidth, kRowHeight}, at});
  toggle.onValueChanged.AddListener(Changed(comfort));
  engine::SceneObject& row = toggle.Object();
  const float textX = kBoxSize + 28;
  row.Find("Box")->GetComponent<engine::RectTransform>()->At({8, kControlRise});
  row.Find("Label")->GetComponent<engine::RectTransform>()->Size({kWidth - textX - 8, 50}).At({textX, kControlRise});
  Note(row, "Note", key, {{kWidth - textX - 8, kNoteHeight}, {textX, kNoteDrop}, {0, 0.5f}});
  return toggle;
}

// The save carried out as a file and brought back, beside the way back; shown only where the platform has
// files for the player. What happened shows in the heading's line.
void SaveFileButtons(engine::SceneObject& page, engine::SceneObject& heading) {
  auto& files = page.AddComponent<game::SaveFileOptions>();
  const engine::Handle<game::SaveFileOptions> handle(files);
  files.exportButton =
      &MakeButton(page, "exportSave", Labels::Get("option.exportSave"), {{300, 96}, {-390, -290}}, 24).Object();
  files.exportButton->GetComponent<engine::Button>()->onClick.AddListener([handle] {
    if (handle) handle->ExportSave();
  });
  files.importButton =
      &MakeButton(page, "importSave", Labels::Get("option.importSave"), {{300, 96}, {390, -290}}, 24).Object();
  files.importButton->GetComponent<engine::Button>()->onClick.AddListener([handle] {
    if (handle) handle->ImportSave();
  });
  // Shown once the page finds the platform's files for the player.
  files.exportButton->SetActive(false);
  files.importButton->SetActive(false);
  files.heading = &heading;
  files.message = &MakeLabel(page, "saveMessage", "", {{1100, 70}, {0, 300}}, {.size = 30});
  files.exportedText = Labels::Get("option.saveExported");
  files.nothingToExportText = Labels::Get("option.nothingToExport");
  files.refusedText = Labels::Get("option.importRefused");
}

}  // namespace

void BuildComfortPage(engine::SceneObject& canvas, game::ComfortOptions& comfort, game::Option& option,
                      engine::Camera* playerCamera, game::MirroredHud* hud) {
  const engine::Handle<game::ComfortOptions> handle(comfort);
  engine::SceneObject& page = MakePage(canvas, "comfort");
  MakeCover(page, "Backdrop", Palette::kBackdrop);
  MakePanel(page, "Panel", {{1180, 700}}, Palette::kPanel);
  engine::Text& heading = MakeLabel(page, "Heading", Labels::Get("comfort.title"), {{400, 70}, {0, 300}}, {.size = 44});

  comfort.captions = &Row(page, "captions", "comfort.captions", {-kColumn, kRows[0]}, handle);
  comfort.handToggle = &Row(page, "handToggle", "comfort.handToggle", {-kColumn, kRows[1]}, handle);
  comfort.leftHanded = &Row(page, "leftHanded", "comfort.leftHanded", {-kColumn, kRows[2]}, handle);
  comfort.invertLook = &Row(page, "invertLook", "comfort.invertLook", {-kColumn, kRows[3]}, handle);

  // The right column: the slider and the button are a finger high with their notes under them, so its rows are
  // spaced to their own heights.
  const Vec2 fov{kColumn, 215};
  MakeLabel(page, "fieldOfViewCaption", Labels::Get("comfort.fieldOfView"), {{170, 96}, fov + Vec2(-185, 0)},
            {.size = kTextSize, .alignment = engine::TextAlignment::Left});
  engine::Slider& slider = MakeSlider(page, "fieldOfView", {{260, 96}, fov + Vec2(35, 0)});
  slider.onValueChanged.AddListener(Changed(handle));
  comfort.fieldOfView = &slider;
  comfort.fieldOfViewValue =
      &MakeLabel(page, "fieldOfViewValue", "", {{90, 96}, fov + Vec2(220, 0)}, {.size = kTextSize});
  Note(page, "fieldOfViewNote", "comfort.fieldOfView", {{kWidth - 16, kNoteHeight}, {kColumn + 8, 147}});
  comfort.frameCap30 = &Row(page, "frameCap", "comfort.frameCap", {kColumn, 66}, handle);
  comfort.softScares = &Row(page, "softScares", "comfort.softScares", {kColumn, -50}, handle);
  MakeButton(page, "brightness", Labels::Get("comfort.brightness"), {{kWidth, 96}, {kColumn, -155}})
      .onClick.AddListener([handle] {
        if (handle) handle->OpenBrightnessCheck();
      });
  Note(page, "brightnessNote", "comfort.brightness", {{kWidth - 16, kNoteHeight}, {kColumn + 8, -223}});

  MakeButton(page, "back", Labels::Get("comfort.back"), {{300, 96}, {0, -290}}).onClick.AddListener([handle] {
    if (handle) handle->Back();
  });
  SaveFileButtons(page, heading.Object());
  comfort.page = &page;
  page.SetActive(false);

  if (engine::SceneObject* options = option.option.Get()) {
    MakeButton(*options, "more", Labels::Get("option.more"), {{300, 96}, {0, -250}}).onClick.AddListener([handle] {
      if (handle) handle->Open();
    });
  }
  comfort.option = &option;
  comfort.playerCamera = playerCamera;
  comfort.hud = hud;
}

}  // namespace content::ui
