/*
 * Lays out two pages under the canvas, the options and the question asked before a return to the
 * title, and returns pointers to the widgets on them. Each page takes a backdrop first and then a
 * panel, which holds the page's widgets. No listener is attached and no slider range or value is
 * set here, so that is left to the holder of the returned struct. Both pages are switched off once
 * they are built.
 */
#include "content/hud/OptionPages.h"

#include "content/TextAssets.h"
#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"

namespace content {

namespace {

using engine::TextAlignment;
using ui::Place;

// One slider row: caption on the left, the slider, its value on the right; y from the panel's centre.
engine::Slider& SliderRow(engine::SceneObject& panel, const char* name, const std::string& caption, float y,
                          engine::Text*& value) {
  // Across the row the caption spans x -450 to -150, the slider -120 to 280 and the value 300 to
  // 420, all inside the panel's half width of 550.
  ui::MakeLabel(panel, std::string(name) + "Label", caption, {{300, 80}, {-300, y}},
                {.size = 32, .alignment = TextAlignment::Left});
  engine::Slider& slider = ui::MakeSlider(panel, name, {{400, 80}, {80, y}});
  // The label starts empty, and value refers to the caller's pointer, so the assignment lands
  // directly in OptionPageWidgets.
  value = &ui::MakeLabel(panel, std::string(name) + "Value", "", {{120, 80}, {360, y}},
                         {.size = 32, .alignment = TextAlignment::Right});
  return slider;
}

}  // namespace

OptionPageWidgets OptionPages::Build(engine::SceneObject& canvas) {
  OptionPageWidgets w;
  engine::SceneObject& page = ui::MakePage(canvas, "option");
  ui::MakeCover(page, "Backdrop", Palette::kBackdrop);
  engine::SceneObject& panel = ui::MakePanel(page, "Panel", {{1100, 680}, {0, 0}}, Palette::kPanel).Object();
  ui::MakeLabel(panel, "Title", Labels::Get("option.title"), {{400, 70}, {0, -20}, {0.5f, 1}}, {.size = 44});
  // Rows step down by 90 from 200 to -160. Widgets 80 high leave a gap of 10, but the 96 high
  // camera button reaches up to -112, only 2 below the toggles.
  w.contrastSlider = &SliderRow(panel, "contrast", Labels::Get("option.contrast"), 200, w.contrastValue);
  w.sensiSlider = &SliderRow(panel, "sensi", Labels::Get("option.sensi"), 110, w.sensiValue);
  w.transparencySlider = &SliderRow(panel, "transparency", Labels::Get("option.transparency"), 20, w.transparencyValue);
  w.showFPS = &ui::MakeToggle(panel, "showFPS", Labels::Get("option.showFPS"), {{480, 80}, {-270, -70}});
  w.UIfade = &ui::MakeToggle(panel, "UIfade", Labels::Get("option.UIfade"), {{480, 80}, {270, -70}});
  ui::MakeLabel(panel, "qualityLabel", Labels::Get("option.quality"), {{200, 80}, {-400, -160}},
                {.size = 32, .alignment = TextAlignment::Left});
  w.qualityDropdown = &ui::MakeDropdown(panel, "quality",
                                        {Labels::Get("option.quality.ultra"), Labels::Get("option.quality.high"),
                                         Labels::Get("option.quality.medium"), Labels::Get("option.quality.low")},
                                        {{260, 80}, {-160, -160}});
  w.resetCamera = &ui::MakeButton(panel, "resetCamera", Labels::Get("option.resetCamera"), {{420, 96}, {250, -160}}, 30);
  // The third pair anchors the button to the panel's lower edge, so 30 counts up from there and
  // not from the centre.
  w.toTitle = &ui::MakeButton(panel, "toTitle", Labels::Get("option.toTitle"), {{300, 96}, {-200, 30}, {0.5f, 0}});
  w.close = &ui::MakeButton(panel, "close", Labels::Get("option.close"), {{300, 96}, {200, 30}, {0.5f, 0}});
  page.SetActive(false);
  w.option = &page;

  // Built after the option page on the same canvas, so it lies in front when both are active.
  engine::SceneObject& back = ui::MakePage(canvas, "goTotitle");
  ui::MakeCover(back, "Backdrop", Palette::kBackdrop);
  engine::SceneObject& box = ui::MakePanel(back, "Panel", {{860, 420}, {0, 0}}, Palette::kPanel).Object();
  ui::MakeLabel(box, "text", TextAsset("BackToTitle"), {{780, 200}, {0, 70}}, {.size = 34});
  w.confirmTitle = &ui::MakeButton(box, "yes", Labels::Get("common.yes"), {{260, 96}, {-170, -110}});
  w.refuseTitle = &ui::MakeButton(box, "no", Labels::Get("common.no"), {{260, 96}, {170, -110}});
  back.SetActive(false);
  w.goTotitle = &back;
  return w;
}

}  // namespace content
