/*
 * Makes one label per caption side from a table, then files its pointer and wording in the
 * captions object under that side's index.
 */
#include "content/hud/CaptionSlots.h"

#include "content/hud/HudLabels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "game/hud/Captions.h"

namespace content {

void BuildCaptionSlots(engine::SceneObject& canvas, game::Captions& captions) {
  using engine::TextAlignment;
  using game::Captions;
  struct Slot {
    Captions::Side side;
    const char* name;
    ui::Place place;
    TextAlignment alignment;
  };
  // The three centred slots are 90 tall and start 95 apart (40, 135, 230), which leaves gaps of 5;
  // a taller one would overlap its neighbour.
  const Slot slots[] = {
      {Captions::kLeft, "left", {{380, 160}, {24, 120}, {0, 0.5f}}, TextAlignment::Left},
      {Captions::kRight, "right", {{380, 160}, {-24, 120}, {1, 0.5f}}, TextAlignment::Right},
      {Captions::kAhead, "ahead", {{360, 90}, {0, 230}, {0.5f, 0}}, TextAlignment::Center},
      {Captions::kAround, "around", {{360, 90}, {0, 135}, {0.5f, 0}}, TextAlignment::Center},
      {Captions::kBehind, "behind", {{360, 90}, {0, 40}, {0.5f, 0}}, TextAlignment::Center},
  };
  engine::SceneObject& page = ui::MakePage(canvas, "captions");
  for (const Slot& slot : slots) {
    engine::Text& text = ui::MakeLabel(page, slot.name, "", slot.place,
                                       {.size = 30, .alignment = slot.alignment, .color = Palette::kInk});
    text.color.a = 0;
    // The side's value is the index, so the table's rows may stand in any order.
    captions.slots[static_cast<std::size_t>(slot.side)] = &text;
    // The slot's name is also its wording's key: "left" fetches "caption.left", so renaming a slot
    // changes both.
    captions.lines[static_cast<std::size_t>(slot.side)] = HudLabels::Get(std::string("caption.") + slot.name);
  }
}

}  // namespace content
