/*
 * Works out which boxes a player sees on a scene's canvases and lists the layout faults among
 * them. The constructor does all the work: Collect walks the graphics in draw order and merges
 * them into widgets and panels, AddFigure adds projected 3D objects, and Check then compares the
 * finished lists. Faults gather in problems_ from both Collect and Check. Rectangles are in screen
 * pixels with y growing upwards, and comparisons between them allow a small tolerance.
 */
#include "tests/platform/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/TextRasterizer.h"

namespace platformtest {

namespace {

using engine::SceneObject;
using engine::UIRect;
using engine::Vec2;

constexpr float kTolerance = 1.5f;  // pixels: rounding of the glyphs' placement

// Joins the names from the topmost ancestor down to the object with slashes, as in
// "Canvas/map/taskInMap". Entries of loose_ must match this whole path, not just the last name.
std::string PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

// The comparisons are exact: anchors at the parent's corners and no size difference. A rectangle
// inset by even one pixel counts as an ordinary element.
bool FullScreen(const SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  return rect && rect->anchorMin == Vec2(0) && rect->anchorMax == Vec2(1) && rect->sizeDelta == Vec2(0);
}

bool IsControl(const SceneObject& object) {
  return object.GetComponent<engine::Selectable>() || object.GetComponent<engine::Joystick>();
}

// The object that stands for a drawn element: its ancestor hung on a canvas or on a page.
const SceneObject* WidgetRoot(const SceneObject& object) {
  const SceneObject* at = &object;
  while (const SceneObject* parent = at->Parent()) {
    // The climb ends below a canvas or a full-screen page, so a label on a button on such a page
    // resolves to the button. A full-screen control does not end it, which keeps the control and
    // its children one widget.
    if (parent->GetComponent<engine::Canvas>() || (FullScreen(*parent) && !IsControl(*parent))) return at;
    at = parent;
  }
  return at;
}

UIRect Union(const UIRect& a, const UIRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool Inside(const UIRect& inner, const UIRect& outer) {
  return inner.min.x >= outer.min.x - kTolerance && inner.min.y >= outer.min.y - kTolerance &&
         inner.max.x <= outer.max.x + kTolerance && inner.max.y <= outer.max.y + kTolerance;
}

// Both axes must share more than the tolerance. Boxes that touch, or where one ends at 100 and the
// other starts at 99, do not overlap.
bool Overlap(const UIRect& a, const UIRect& b) {
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kTolerance &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kTolerance;
}

// The glyphs' ink on screen, placed as the renderer places the text's picture; empty when nothing is drawn.
bool InkBox(const engine::Text& text, const UIRect& rect, float scale, platform::FontLibrary& fonts, UIRect& ink) {
  platform::TextRequest request;
  request.text = text.text;
  request.font = text.font;
  // The size is rounded to whole pixels after canvas scaling and kept at 1 or more, so a tiny font
  // still gives a valid request.
  request.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.Size().x))) : 0;
  request.alignment = text.alignment;
  request.lineSpacing = text.lineSpacing;
  platform::TextRasterizer rasterizer(fonts);
  const platform::TextBitmap bitmap = rasterizer.Rasterize(request);
  // The limits start inside out, so the first inked pixel sets all four, and maxX stays at -1 when
  // there is none.
  int minX = bitmap.width, minY = bitmap.height, maxX = -1, maxY = -1;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Each pixel has two values, and only the first is read here. Values below 64 are passed
      // over so that faint glyph edges do not widen the box.
      if (bitmap.coverageAndShadow[(static_cast<std::size_t>(y) * bitmap.width + x) * 2] < 64) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return false;
  // The alignment's number is read as a three by three grid: the remainder picks left, centre or
  // right, the quotient top, middle or bottom. Slot 5 is thus right (5 % 3 = 2) and middle (5 / 3
  // = 1). Reordering the enum would break this.
  const int slot = static_cast<int>(text.alignment);
  const float w = static_cast<float>(bitmap.width), h = static_cast<float>(bitmap.height);
  const float pad = static_cast<float>(bitmap.padding);
  // The padding is pushed outside the rectangle so that the glyph area meets its edge: with a left
  // edge at 100 and a padding of 4, the bitmap starts at 96.
  const float x = slot % 3 == 0 ? rect.min.x - pad : slot % 3 == 1 ? rect.Center().x - w * 0.5f : rect.max.x - w + pad;
  const float y = slot / 3 == 0 ? rect.max.y - h + pad : slot / 3 == 1 ? rect.Center().y - h * 0.5f : rect.min.y - pad;
  // The 1 added to the maximum takes in the last pixel's full width, so ink in a single column is
  // one pixel wide, not zero.
  ink = {{std::round(x) + minX, std::round(y) + minY}, {std::round(x) + maxX + 1, std::round(y) + maxY + 1}};
  return true;
}

}  // namespace

ScreenLayout::ScreenLayout(const engine::Scene& scene, Vec2 screen, platform::FontLibrary& fonts,
                           const std::vector<std::string>& figures, std::vector<std::string> loose)
    : screen_(screen), loose_(std::move(loose)) {
  Collect(scene, fonts);
  for (const std::string& figure : figures) AddFigure(scene, figure);
  Check();
}

void ScreenLayout::Collect(const engine::Scene& scene, platform::FontLibrary& fonts) {
  std::map<const SceneObject*, UIRect> boxes;
  // The map sorts by address, which differs between runs; this list keeps the order of first
  // drawing so that widgets and faults come out in a steady order.
  std::vector<const SceneObject*> order;
  auto add = [&](const SceneObject& root, const UIRect& box) {
    auto [it, fresh] = boxes.try_emplace(&root, box);
    if (fresh) {
      order.push_back(&root);
    } else {
      it->second = Union(it->second, box);
    }
  };
  // The walk relies on back-to-front order: when a backdrop turns up, the boxes gathered so far
  // are the ones beneath it.
  for (const engine::Graphic* graphic : engine::UISystem::DrawOrder(scene)) {
    const SceneObject& object = graphic->Object();
    const auto* rect = graphic->GetComponent<engine::RectTransform>();
    if (!rect || graphic->DrawColor().a < 0.02f) continue;
    if (FullScreen(object)) {
      // A dialog's or a page's backdrop: what lies under it can be neither read nor pressed.
      if (graphic->raycastTarget && graphic->DrawColor().a >= 0.3f) {
        boxes.clear();
        order.clear();
      }
      continue;
    }
    const UIRect box = rect->ScreenRect();
    if (std::find(loose_.begin(), loose_.end(), PathOf(object)) != loose_.end()) continue;
    const SceneObject* root = WidgetRoot(object);
    if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
      UIRect ink;
      if (text->text.empty() || !InkBox(*text, box, rect->CanvasScale(), fonts, ink)) continue;
      add(*root, ink);
      // A label that sits in its control (or its own rectangle) must not run out of it.
      const SceneObject* control = &object;
      while (control && !IsControl(*control)) control = control->Parent();
      const auto* controlRect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
      // A label whose rectangle already reaches outside its control, such as a caption set beside
      // it, is not held to the control's bounds.
      if (controlRect && Inside(box, controlRect->ScreenRect()) && !Inside(ink, controlRect->ScreenRect())) {
        problems_.push_back(PathOf(object) + ": the label runs out of its control");
      } else if (!controlRect && !Inside(ink, box)) {
        problems_.push_back(PathOf(object) + ": the text runs out of its rectangle");
      }
      continue;
    }
    const auto* image = dynamic_cast<const engine::Image*>(graphic);
    // A plain backing panel holds other widgets; it only has to stay on the screen.
    if (image && !image->sprite && !IsControl(object) && object.Children().empty() && root == &object) {
      panels_.push_back({PathOf(object), box});
      continue;
    }
    add(*root, box);
  }
  for (const SceneObject* root : order) widgets_.push_back({PathOf(*root), boxes[root]});
}

void ScreenLayout::AddFigure(const engine::Scene& scene, const std::string& name) {
  const SceneObject* figure = scene.Find(name);
  const engine::Camera* camera = engine::Camera::Active(scene);
  if (!figure || !camera || !figure->ActiveInHierarchy()) return;
  const engine::Mat4 viewProjection = camera->ProjectionMatrix(screen_.x / screen_.y) * camera->ViewMatrix();
  // An inside-out box makes the first projected point define it. If no point is added, the maximum
  // stays below the minimum and the test at the end drops the figure.
  UIRect box{Vec2(1e9f), Vec2(-1e9f)};
  for (const auto* renderer : figure->GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->mesh) continue;
    const engine::Mat4 toClip = viewProjection * renderer->Object().LocalToWorld();
    for (const engine::Vec3& p : renderer->mesh->positions) {
      const engine::Vec4 clip = toClip * engine::Vec4(p, 1);
      // Points at or behind the camera plane have no valid projection; dividing by their w would
      // mirror them or divide by zero.
      if (clip.w <= 0) continue;
      // Clip coordinates from -1 to 1 become pixels: an x of 0.5 on a 1280 wide screen gives (0.25
      // + 0.5) * 1280 = 960.
      const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen_;
      box = Union(box, {pixel, pixel});
    }
  }
  if (box.max.x > box.min.x) widgets_.push_back({name + " (figure)", box});
}

void ScreenLayout::Check() {
  const UIRect screen{Vec2(0), screen_};
  // Panels are held to the screen only; the pair loop below leaves them out because they are meant
  // to lie under widgets.
  for (const auto* list : {&widgets_, &panels_}) {
    for (const ScreenWidget& widget : *list) {
      if (!Inside(widget.box, screen)) problems_.push_back(widget.path + " leaves the screen");
    }
  }
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    for (std::size_t j = i + 1; j < widgets_.size(); ++j) {
      if (Overlap(widgets_[i].box, widgets_[j].box)) {
        problems_.push_back(widgets_[i].path + " overlaps " + widgets_[j].path);
      }
    }
  }
}

}  // namespace platformtest
