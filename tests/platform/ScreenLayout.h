#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace platform {
class FontLibrary;
}

namespace platformtest {

// What the player sees of a scene's canvases, grouped the way a layout is read: every object hung
// directly on a canvas or on a full-screen page is one widget, and its box is what it draws (texts by
// their glyphs' ink, images and controls by their rectangles). Full-screen covers, the look field and
// plain backing panels are not widgets; 3D figures named in `figures` are, by their projected meshes.
struct ScreenWidget {
  std::string path;
  engine::UIRect box;
};

class ScreenLayout {
 public:
  // `loose` names drawn elements that are no part of any widget's box, such as marks that may lie off
  // their picture by design.
  ScreenLayout(const engine::Scene& scene, engine::Vec2 screen, platform::FontLibrary& fonts,
               const std::vector<std::string>& figures = {}, std::vector<std::string> loose = {});

  const std::vector<ScreenWidget>& Widgets() const { return widgets_; }
  // One line per fault: a widget leaving the screen, two widgets overlapping, a label running out of
  // its control or its own rectangle.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  void Collect(const engine::Scene& scene, platform::FontLibrary& fonts);
  void AddFigure(const engine::Scene& scene, const std::string& name);
  void Check();

  engine::Vec2 screen_;
  std::vector<std::string> loose_;
  std::vector<ScreenWidget> widgets_;
  std::vector<ScreenWidget> panels_;
  std::vector<std::string> problems_;
};

}  // namespace platformtest
