/*
 * Lays out the brightness check's page and ties it to the check in both directions. The check
 * receives pointers to the page, symbol, slider and value text, while the controls call back into
 * it through a handle. The page is switched off last, once everything is in place.
 */
#include "content/ui/BrightnessPage.h"

#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/ui/KeyShortcut.h"
#include "game/screens/BrightnessCheck.h"

namespace content::ui {

void BuildBrightnessPage(engine::SceneObject& canvas, game::BrightnessCheck& check) {
  // The listeners keep this handle, not the reference, and test it before each call, so a control
  // used after the check is gone does nothing.
  const engine::Handle<game::BrightnessCheck> handle(check);
  engine::SceneObject& page = MakePage(canvas, "brightnessCheck");
  // Black as the darkest corner of the school, so that the symbol is judged against it.
  MakeCover(page, "Backdrop", engine::Color::Black());
  MakeLabel(page, "Heading", Labels::Get("brightness.title"), {{600, 70}, {0, 290}}, {.size = 44});
  check.symbol = &MakeLabel(page, "symbol", "◆", {{240, 200}, {0, 120}}, {.size = 170});
  check.symbol->shadow = false;
  MakeLabel(page, "hint", Labels::Get("brightness.hint"), {{1000, 60}, {0, -20}}, {.size = 28});
  engine::Slider& slider = MakeSlider(page, "slider", {{500, 96}, {-40, -120}});
  // The slider's new value is dropped, so OnSlider has to get it elsewhere; check.slider is set
  // below for that kind of access.
  slider.onValueChanged.AddListener([handle](float) {
    if (handle) handle->OnSlider();
  });
  check.slider = &slider;
  check.value = &MakeLabel(page, "value", "", {{110, 96}, {280, -120}}, {.size = 30});
  engine::Button& done = MakeButton(page, "done", Labels::Get("brightness.done"), {{300, 96}, {170, -260}});
  done.onClick.AddListener([handle] {
    if (handle) handle->Done();
  });
  done.Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::Return);
  // The centres of the two buttons lie 340 apart and each is 300 wide, which leaves 40 between
  // them.
  MakeButton(page, "skip", Labels::Get("brightness.skip"), {{300, 96}, {-170, -260}}).onClick.AddListener([handle] {
    if (handle) handle->Skip();
  });
  check.page = &page;
  page.SetActive(false);
}

}  // namespace content::ui
