#include "content/scenes/TitleScene.h"

#include "content/TextAssets.h"
#include "content/scenes/SceneBasics.h"
#include "content/scenes/TitleFigure.h"
#include "content/ui/BrightnessPage.h"
#include "content/ui/Icons.h"
#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/Title.h"

namespace content {

namespace {

using engine::FontFace;
using engine::TextAlignment;
using ui::Place;

constexpr engine::Vec2 kMenuButton{300, 96};

void OnClick(engine::Button& button, engine::Handle<game::Title> title, void (*action)(game::Title&)) {
  button.onClick.AddListener([title, action] {
    if (title) action(*title);
  });
}

void BuildWorld(engine::Scene& scene) {
  engine::Camera& camera = AddMainCamera(scene, {0, 1.5f, -5}, {2, 0, 0});
  camera.clearColor = Palette::kNight;
  // Night all round a lit figure: grain and vignette would show nothing, and their pass would be most of
  // an idle title's processor time on software GL.
  camera.postEffects = false;
  scene.System<engine::RenderSettings>().ambientLight = {0.03f, 0.03f, 0.045f, 1};
  BuildTitleFigure(scene);
  engine::SceneObject& lamp = scene.CreateObject("Light");
  lamp.SetPosition({1.2f, 3.2f, 0.2f});
  lamp.SetEulerAngles({70, 20, 0});
  auto& light = lamp.AddComponent<engine::Light>();
  light.type = engine::LightType::Spot;
  light.color = {0.62f, 0.68f, 0.85f, 1};
  light.intensity = 1.1f;
  light.range = 9;
  light.spotAngle = 50;
}

// A centred panel page with a text and a back button at its foot.
engine::SceneObject& TextPage(engine::SceneObject& canvas, const char* name, engine::Handle<game::Title> title) {
  engine::SceneObject& page = ui::MakePage(canvas, name);
  // Darker than a dialog's: the title's name would otherwise show beside the panel.
  ui::MakeCover(page, "Backdrop", Palette::kPageBackdrop);
  ui::MakePanel(page, "Panel", {{960, 600}, {0, 0}}, Palette::kPanel);
  OnClick(ui::MakeButton(page, "back", Labels::Get("common.back"), {{260, 96}, {0, 70}, {0.5f, 0}}), title,
          [](game::Title& t) { t.ShowPage(game::Title::kMainMenu); });
  return page;
}

}  // namespace

void BuildTitleScene(engine::Scene& scene) {
  const engine::Scene::BuildScope scope(scene);
  BuildWorld(scene);

  engine::SceneObject& owner = scene.CreateObject("Title");
  game::Title& title = owner.AddComponent<game::Title>();
  const engine::Handle<game::Title> handle(title);

  AddSound(scene, "BGM", "titleMusic", nullptr, 0.8f, true);
  AddSound(scene, "piano", "piano");
  engine::SceneObject& sounds = scene.CreateObject("Sounds");
  title.click = &AddSound(scene, "click", "click", &sounds, 0.7f);

  engine::SceneObject& canvas = ui::MakeCanvas(scene);
  ui::MakeLabel(canvas, "Name", Labels::Get("title"), {{520, 150}, {80, -60}, {0, 1}},
                {.size = 110, .font = FontFace::Mincho, .alignment = TextAlignment::Left});
  ui::MakeLabel(canvas, "Subtitle", Labels::Get("title.sub"), {{520, 40}, {88, -205}, {0, 1}},
                {.size = 26, .alignment = TextAlignment::Left, .color = Palette::kDimInk});
  title.star =
      &ui::MakeLabel(canvas, "star", "★", {{80, 80}, {425, -80}, {0, 1}}, {.size = 56, .color = Palette::kBlood})
           .Object();

  // The main menu: the story on the left, what the finished story unlocks on the right.
  engine::SceneObject& buttons = ui::MakePage(canvas, "buttons");
  title.buttons = &buttons;
  // Continuing sits on top, so that while it is hidden the gap is above the menu, not inside it.
  engine::Button& resume =
      ui::MakeButton(buttons, "continue", Labels::Get("menu.continue"), {kMenuButton, {80, 300}, {0, 0}});
  OnClick(ui::MakeButton(buttons, "newGame", Labels::Get("menu.newGame"), {kMenuButton, {80, 190}, {0, 0}}), handle,
          [](game::Title& t) { t.PushStart(); });
  OnClick(resume, handle, [](game::Title& t) { t.StartGame(); });
  title.loadcontinue = &resume.Object();
  OnClick(ui::MakeButton(buttons, "credit", Labels::Get("menu.credit"), {kMenuButton, {80, 80}, {0, 0}}), handle,
          [](game::Title& t) { t.ShowPage(game::Title::kCredits); });
  OnClick(ui::MakeButton(buttons, "gallery", Labels::Get("menu.gallery"), {kMenuButton, {-80, 190}, {1, 0}}), handle,
          [](game::Title& t) { t.ShowPage(game::Title::kGallery); });
  engine::Button& challenge =
      ui::MakeButton(buttons, "strangeGuy3", Labels::Get("menu.challenge"), {kMenuButton, {-80, 80}, {1, 0}});
  OnClick(challenge, handle, [](game::Title& t) { t.StartStrangeGuy3(); });
  // The best score hangs under the challenge button and shows with it.
  title.bestScore = Labels::Get("title.bestScore");
  title.S3_score = &ui::MakeLabel(challenge.Object(), "S3_score", "", {{kMenuButton.x, 40}, {0, -44}, {0.5f, 0}},
                                  {.size = 26, .color = Palette::kDimInk});
  buttons.SetActive(false);

  engine::SceneObject& credit = TextPage(canvas, "credit", handle);
  ui::MakeLabel(credit, "text", TextAsset("Credits"), {{860, 420}, {0, 40}}, {.size = 34});
  title.credit = &credit;
  credit.SetActive(false);

  engine::SceneObject& gallery = TextPage(canvas, "gallery", handle);
  ui::MakeLabel(gallery, "locked", TextAsset("GalleryLocked"), {{860, 420}, {0, 40}}, {.size = 34});
  ui::MakeLabel(gallery, "unlocked", TextAsset("GalleryUnlocked"), {{860, 420}, {0, 40}},
                {.size = 34, .font = FontFace::Mincho});
  title.gallery = &gallery;
  gallery.SetActive(false);

  engine::SceneObject& warning = ui::MakePage(canvas, "continueWarining");
  ui::MakeCover(warning, "Backdrop", Palette::kBackdrop);
  ui::MakePanel(warning, "Panel", {{820, 400}, {0, 0}}, Palette::kPanel);
  ui::MakeLabel(warning, "text", TextAsset("ContinueWarning"), {{740, 200}, {0, 70}}, {.size = 34});
  // Yes starts over and erases the saved run.
  OnClick(ui::MakeButton(warning, "yes", Labels::Get("common.yes"), {{260, 96}, {-170, -110}}, 36,
                         ui::ButtonKind::Destructive),
          handle, [](game::Title& t) { t.pushWarning(true); });
  OnClick(ui::MakeButton(warning, "no", Labels::Get("common.no"), {{260, 96}, {170, -110}}), handle,
          [](game::Title& t) { t.pushWarning(false); });
  title.continueWarining = &warning;
  warning.SetActive(false);

  engine::SceneObject& notice = ui::MakePage(canvas, "soundWarning");
  ui::MakePanel(notice, "icon", {{160, 160}, {0, 80}}, Palette::kInk, Icons::Headphones());
  ui::MakeLabel(notice, "text", TextAsset("SoundNotice"), {{900, 120}, {0, -80}}, {.size = 34});
  title.soundWarning = &notice;
  notice.SetActive(false);

  // Last, so that it covers everything, and transparent until a story run fades it in.
  engine::Image& fade = ui::MakeCover(canvas, "fade", engine::Color::Black().WithAlpha(0));
  title.fade = &fade;

  // On the first start, before the menu: the brightness check.
  auto& check = owner.AddComponent<game::BrightnessCheck>();
  check.atFirstStart = true;
  ui::BuildBrightnessPage(canvas, check);
}

}  // namespace content
