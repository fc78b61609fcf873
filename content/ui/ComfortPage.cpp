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
constexpr float kRows[] = {215, 95, -25, -145};

auto Changed(const engine::Handle<game::ComfortOptions>& comfort) {
  return [comfort](auto&&...) {
    if (comfort) comfort->OnChanged();
  };
}

// The short line under a control that says what it does.
void Note(engine::SceneObject& page, const std::string& key, Vec2 at) {
  MakeLabel(page, key + "Note", Labels::Get(key + ".note"), {{kWidth, 30}, at - Vec2(0, 66)},
            {.size = 22, .alignment = engine::TextAlignment::Left, .color = Palette::kDimInk});
}

engine::Toggle& Row(engine::SceneObject& page, const char* name, const std::string& key, Vec2 at,
                    const engine::Handle<game::ComfortOptions>& comfort) {
  engine::Toggle& toggle = MakeToggle(page, name, Labels::Get(key), {{kWidth, 96}, at});
  toggle.onValueChanged.AddListener(Changed(comfort));
  Note(page, key, at);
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

  const Vec2 fov{kColumn, kRows[0]};
  MakeLabel(page, "fieldOfViewCaption", Labels::Get("comfort.fieldOfView"), {{170, 96}, fov + Vec2(-185, 0)},
            {.size = 30, .alignment = engine::TextAlignment::Left});
  engine::Slider& slider = MakeSlider(page, "fieldOfView", {{260, 96}, fov + Vec2(35, 0)});
  slider.onValueChanged.AddListener(Changed(handle));
  comfort.fieldOfView = &slider;
  comfort.fieldOfViewValue = &MakeLabel(page, "fieldOfViewValue", "", {{90, 96}, fov + Vec2(220, 0)}, {.size = 30});
  Note(page, "comfort.fieldOfView", fov);
  comfort.frameCap30 = &Row(page, "frameCap", "comfort.frameCap", {kColumn, kRows[1]}, handle);
  comfort.softScares = &Row(page, "softScares", "comfort.softScares", {kColumn, kRows[2]}, handle);
  // A little lower than the row: its face is drawn to the full height of a finger, a toggle's is not.
  const Vec2 check{kColumn, kRows[3] - 8};
  MakeButton(page, "brightness", Labels::Get("comfort.brightness"), {{kWidth, 96}, check})
      .onClick.AddListener([handle] {
        if (handle) handle->OpenBrightnessCheck();
      });
  Note(page, "comfort.brightness", check);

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
