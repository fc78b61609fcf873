/*
 * Builds the two option pages as hidden children of one canvas and connects them to the
 * game::Option component. Control goes out through listeners: a press or a changed value runs an
 * operation of Option by way of Call. Data comes back through pointers: each slider, toggle, value
 * label and page is stored in a field of option, so Option can read and switch them itself. The
 * operations are passed no control value, only constants fixed here.
 */
#include "content/ui/OptionPages.h"

#include "content/TextAssets.h"
#include "content/scenes/SceneBasics.h"
#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/render/QualitySettings.h"
#include "game/screens/FpsSetting.h"
#include "game/screens/Option.h"

namespace content::ui {

namespace {

using engine::TextAlignment;

// Runs an operation of the options component while it lives.
template <class... Args>
auto Call(const engine::Handle<game::Option>& option, void (game::Option::*operation)(Args...), Args... args) {
  // The closure takes whatever the event sends and drops it, so a slider's or dropdown's new value
  // never reaches the operation. It keeps its own copy of the handle and tests it at every call,
  // so a listener that outlives the component does nothing. Args is deduced from both the
  // operation and the values, and the two must match exactly; hence the casts of page constants to
  // int.
  return [option, operation, args...](auto&&...) {
    if (option) (option.Get()->*operation)(args...);
  };
}

// One setting row: caption, slider and value label, at height y on the panel.
void SliderRow(engine::SceneObject& page, const char* name, const char* label, float y,
               engine::Handle<engine::Slider>& slider, engine::Handle<engine::Text>& value,
               const engine::Handle<game::Option>& option) {
  // With the default centre anchor, x is the middle of each piece: the slider covers -280 to 100
  // and the value label 105 to 215.
  MakeLabel(page, std::string(name) + "Caption", Labels::Get(label), {{260, 80}, {-400, y}},
            {.size = 30, .alignment = TextAlignment::Left});
  engine::Slider& control = MakeSlider(page, name, {{380, 80}, {-90, y}});
  // All three rows call the same UpdateOption, which is not told which slider moved.
  control.onValueChanged.AddListener(Call(option, &game::Option::UpdateOption));
  slider = &control;
  // Starts empty; the pointer is what lets the component fill in the number.
  value = &MakeLabel(page, std::string(name) + "Value", "", {{110, 80}, {160, y}}, {.size = 30});
}

void BuildOptionsPage(engine::SceneObject& canvas, game::Option& option, const engine::Handle<game::Option>& handle) {
  engine::SceneObject& page = MakePage(canvas, "option");
  // Made first, so that the panel and the controls, later children, are drawn over it.
  MakeCover(page, "Backdrop", Palette::kBackdrop);
  MakePanel(page, "Panel", {{1180, 660}, {0, 0}}, Palette::kPanel);
  MakeLabel(page, "Heading", Labels::Get("option.title"), {{400, 70}, {0, 270}}, {.size = 44});

  // The rows are 100 apart because MakeSlider raises the height of 80 to 96, which leaves 4 units
  // between two touch areas. A closer spacing would make them overlap.
  SliderRow(page, "contrastSlider", "option.contrast", 165, option.contrastSlider, option.contrastValue, handle);
  SliderRow(page, "sensiSlider", "option.sensi", 65, option.sensiSlider, option.sensiValue, handle);
  SliderRow(page, "transparencySlider", "option.transparency", -35, option.transparencySlider, option.transparencyValue,
            handle);
  // No listener is added to the toggles here; option receives just the pointers.
  option.showFPS = &MakeToggle(page, "showFPS", Labels::Get("option.showFPS"), {{420, 80}, {-330, -140}});
  option.UIfade = &MakeToggle(page, "UIfade", Labels::Get("option.UIfade"), {{440, 80}, {110, -140}});

  // The right column; the quality list opens downwards over the camera button, which it covers while open.
  MakeLabel(page, "qualityCaption", Labels::Get("option.quality"), {{300, 60}, {390, 205}}, {.size = 30});
  // Entry i of the list stands for ChoiceLevel(i), so a list position is not itself a quality
  // level. The label key is "option.quality." followed by the level's choice name, so a new choice
  // needs a line in the labels as well.
  std::vector<std::string> qualities;
  for (int index = 0; index < engine::QualitySettings::ChoiceCount(); ++index) {
    const int level = engine::QualitySettings::ChoiceLevel(index);
    qualities.push_back(Labels::Get(std::string("option.quality.") +
                                    engine::QualitySettings::kLevels[static_cast<std::size_t>(level)].choice));
  }
  engine::Dropdown& quality = MakeDropdown(page, "qualityDropdown", qualities, {{300, 80}, {390, 120}});
  quality.onValueChanged.AddListener(Call(handle, &game::Option::ChangeQuality));
  option.qualityDropdown = &quality;
  MakeButton(page, "resetCamera", Labels::Get("option.resetCamera"), {{340, 96}, {390, -20}}, 28)
      .onClick.AddListener(Call(handle, &game::Option::ResetCamera));

  // Only asks for the confirmation page; BackToTitle itself hangs on that page's yes button.
  MakeButton(page, "toTitle", Labels::Get("option.toTitle"), {{300, 96}, {-390, -250}})
      .onClick.AddListener(Call(handle, &game::Option::ShowOptionPage, static_cast<int>(game::Option::kBackToTitle)));
  MakeButton(page, "close", Labels::Get("option.close"), {{300, 96}, {390, -250}})
      .onClick.AddListener(Call(handle, &game::Option::ShowOptionPage, static_cast<int>(game::Option::kClosed)));
  option.option = &page;
  // Starts hidden as a whole. The backdrop takes touches, so a page left active would block the
  // HUD beneath it.
  page.SetActive(false);
}

void BuildBackToTitlePage(engine::SceneObject& canvas, game::Option& option,
                          const engine::Handle<game::Option>& handle) {
  engine::SceneObject& page = MakePage(canvas, "goTotitle");
  MakeCover(page, "Backdrop", Palette::kBackdrop);
  MakePanel(page, "Panel", {{860, 420}, {0, 0}}, Palette::kPanel);
  MakeLabel(page, "text", TextAsset("BackToTitle"), {{780, 200}, {0, 70}}, {.size = 32});
  // Yes leaves the night; what was done since the last checkpoint is lost.
  MakeButton(page, "yes", Labels::Get("common.yes"), {{260, 96}, {-170, -120}}, 36, ButtonKind::Destructive)
      .onClick.AddListener(Call(handle, &game::Option::BackToTitle));
  // Leads back to the options page, not straight into the game.
  MakeButton(page, "no", Labels::Get("common.no"), {{260, 96}, {170, -120}})
      .onClick.AddListener(Call(handle, &game::Option::ShowOptionPage, static_cast<int>(game::Option::kOptions)));
  option.goTotitle = &page;
  page.SetActive(false);
}

}  // namespace

void BuildOptionPages(engine::SceneObject& canvas, game::Option& option, engine::Light* playersLight,
                      game::FpsSetting* fps) {
  // One handle serves both pages; every listener copies it.
  const engine::Handle<game::Option> handle(option);
  BuildOptionsPage(canvas, option, handle);
  BuildBackToTitlePage(canvas, option, handle);
  // Hangs on the canvas and not on a page, so that hiding a page does not switch the sound's
  // object off with it.
  option.optionClick = &AddSound(canvas.GetScene(), "optionClick", "click", &canvas, 0.7f);
  option.playersLight = playersLight;
  option.fps = fps;
}

}  // namespace content::ui
