#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/GlRenderer.h"
#include "tests/platform/RenderFixtures.h"
#include "tests/platform/RenderTest.h"

namespace platformtest {
namespace {

using RendererTest = RenderTest;

// A bright yellow: (255, 200, 60) passes, while white and light grey fail on blue and a pure red
// fails on green.
bool IsOutlineColour(const std::uint8_t* p) { return p[0] > 190 && p[1] > 150 && p[1] < 245 && p[2] < 150; }

int CountOutlinePixels(const Frame& frame) {
  int count = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) count += IsOutlineColour(frame.At(x, y)) ? 1 : 0;
  }
  return count;
}

// The three patches lie on one flat wall without highlights, so what differs between them is the
// light that reaches them.
TEST_F(RendererTest, FlashlightConeIsBrightestAtItsCentreAndDarkOutside) {
  Start(BuildWallAhead);
  const Frame frame = Capture();
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  const float centre = frame.MeanLuma(620, 340, 660, 380);
  const float nearRim = frame.MeanLuma(620, 60, 660, 100);  // close to the cone's edge, straight up
  const float corner = frame.MeanLuma(0, 0, 60, 60);        // outside the cone
  EXPECT_GT(centre, 60);
  EXPECT_GT(centre, nearRim * 1.5f);
  EXPECT_GT(nearRim, corner);
  EXPECT_LT(corner, 8);
}

TEST_F(RendererTest, BrighterSettingLightsTheSameWallMore) {
  engine::Runtime& runtime = Start(BuildWallAhead);
  const float dim = Capture().MeanLuma(540, 260, 740, 460);
  // The light is changed in the running scene, so both captures show the same wall from the same
  // place.
  runtime.ActiveScene()->Find("player/MainCamera")->GetComponent<engine::Light>()->intensity = 3;
  const float bright = Capture().MeanLuma(540, 260, 740, 460);
  // Asks for 30 percent more, not for a rise in step with the intensity: from 80 the patch must
  // pass 104.
  EXPECT_GT(bright, dim * 1.3f);
}

TEST_F(RendererTest, CorridorIsDrawnMostlyInDarkness) {
  Start(BuildCorridor);
  const Frame frame = Capture();
  EXPECT_GT(frame.BrightShare(0, 0, 1280, 720, 25), 0.15f) << "the lit part of the corridor is missing";
  // One minus the share above 12 is the share at or below 12. Pixels between 12 and 25 count
  // neither as lit nor as dark.
  EXPECT_GT(1.0f - frame.BrightShare(0, 0, 1280, 720, 12), 0.2f) << "the frame has no darkness";
}

TEST_F(RendererTest, OutlineIsDrawnAroundItsObjectOnlyWhileEnabled) {
  // Ultra draws the scene at the window's size; Low draws it smaller and scales the finished picture up.
  for (const int level : {5, 0}) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    // Each level gets a new runtime, because the end of the loop body switches the outline off in
    // this one.
    engine::Runtime& runtime = Start(BuildCorridor);
    runtime.Service<engine::QualitySettings>().SetLevel(level);
    const Frame lit = Capture();
    const int withOutline = CountOutlinePixels(lit);
    EXPECT_GT(withOutline, 400);
    // The box itself keeps its own colours inside the ring.
    EXPECT_FALSE(IsOutlineColour(lit.At(541, 478)));

    runtime.ActiveScene()->Find("task")->GetComponent<engine::Outline>()->SetEnabled(false);
    // A few stray pixels of a similar colour are allowed: with 1000 before, fewer than 50 may
    // remain.
    EXPECT_LT(CountOutlinePixels(Capture()), withOutline / 20);
  }
}

TEST_F(RendererTest, QualityLevelSetsRenderScaleAndSmoothing) {
  engine::Runtime& runtime = Start(BuildCorridor);
  auto& quality = runtime.Service<engine::QualitySettings>();
  quality.SetLevel(0);
  // The new level shows in the statistics only once a frame has been drawn with it.
  Capture(1);
  // Level 0 renders the scene at half the window's width.
  EXPECT_EQ(Renderer().Stats().sceneWidth, 640);
  EXPECT_FALSE(Renderer().Stats().antialiasing);
  quality.SetLevel(5);
  const Frame frame = Capture(1);
  EXPECT_EQ(Renderer().Stats().sceneWidth, 1280);
  EXPECT_TRUE(Renderer().Stats().antialiasing);
  EXPECT_EQ(frame.width, 1280) << "the finished frame keeps the window's size";
}

TEST_F(RendererTest, AFrameTheDriverCannotDrawDropsTheQualityUntilOneCanOrNoneIsLeft) {
  engine::Runtime& runtime = Start(BuildCorridor);
  auto& quality = runtime.Service<engine::QualitySettings>();
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  ASSERT_GT(largest, 0);
  // A window so wide that the scene's targets exceed what the driver makes at a render scale above
  // 0.8, and only a few rows high, so that the targets that can be made cost little.
  engine::Log::SetMuted(true);
  engine::Log::ClearRecent();
  quality.SetLevel(engine::QualitySettings::kLevelCount - 1);
  Renderer().SetOutputSize(static_cast<int>(largest / 0.8f), 8);
  for (int frame = 0; frame < 10; ++frame) runtime.Step(1.0f / 60.0f);
  EXPECT_LE(quality.RenderScale(), 0.8f);
  EXPECT_GT(quality.Level(), 0) << "the first level that can draw the frame holds";
  EXPECT_TRUE(Renderer().Failure().empty());
  EXPECT_TRUE(engine::Log::Contains("the quality drops to"));

  // Too wide even at the lowest level's scale.
  Renderer().SetOutputSize(largest * 3, 8);
  for (int frame = 0; frame < 10; ++frame) runtime.Step(1.0f / 60.0f);
  engine::Log::SetMuted(false);
  EXPECT_EQ(quality.Level(), 0);
  EXPECT_NE(Renderer().Failure().find("target is not usable"), std::string::npos) << Renderer().Failure();
  EXPECT_TRUE(engine::Log::Contains("even at the lowest quality"));
  Renderer().SetOutputSize(1280, 720);
}

TEST_F(RendererTest, AViewWithoutPostEffectsIsDrawnAtTheWindowsSizeUnlessAnOutlineNeedsThePass) {
  engine::Runtime& runtime = Start(BuildWallAhead);
  runtime.Service<engine::QualitySettings>().SetLevel(0);
  const float withPost = Capture().MeanLuma(620, 340, 660, 380);
  EXPECT_TRUE(Renderer().Stats().postEffects);
  EXPECT_EQ(Renderer().Stats().sceneWidth, 640);

  runtime.ActiveScene()->Find("player/MainCamera")->GetComponent<engine::Camera>()->postEffects = false;
  const Frame direct = Capture();
  EXPECT_FALSE(Renderer().Stats().postEffects);
  EXPECT_EQ(Renderer().Stats().sceneWidth, 1280) << "drawn at the window's size, whatever the render scale";
  EXPECT_EQ(direct.width, 1280);
  EXPECT_NEAR(direct.MeanLuma(620, 340, 660, 380), withPost, withPost * 0.15f) << "the same lit wall";

  engine::Runtime& corridor = Start(BuildCorridor);
  corridor.ActiveScene()->Find("player/MainCamera")->GetComponent<engine::Camera>()->postEffects = false;
  EXPECT_GT(CountOutlinePixels(Capture()), 400);
  EXPECT_TRUE(Renderer().Stats().postEffects) << "an outline is drawn by the post pass";
}

// The window has no depth buffer of its own: a view without post effects is drawn in the targets over
// the box its objects cover and copied over, the rest of the window cleared to the camera's colour.
TEST_F(RendererTest, AViewWithoutPostEffectsKeepsItsDepthOrderAndClearColourRoundItsObjects) {
  const engine::Color sky{0.1f, 0.2f, 0.5f, 1};
  Start([&](engine::Scene& scene) {
    engine::SceneObject& eye = scene.CreateObject("eye");
    eye.SetPosition({0, 1.6f, 0});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.postEffects = false;
    camera.clearColor = sky;
    // Drawn near to far, so without a depth test the far square would cover the near one.
    const std::pair<float, engine::Color> squares[] = {{3, {0.9f, 0.1f, 0.1f, 1}}, {6, {0.1f, 0.9f, 0.1f, 1}}};
    for (const auto& [distance, color] : squares) {
      engine::Material flat;
      flat.unlit = true;
      flat.color = color;
      const float side = distance == 3 ? 0.3f : 2.0f;
      auto square = std::make_shared<engine::Mesh>(Quad({0, 1.6f, distance}, {1, 0, 0}, {0, 1, 0}, {side, side}));
      scene.CreateObject("square").AddComponent<engine::MeshRenderer>(square, flat);
    }
  });
  const Frame frame = Capture();
  EXPECT_FALSE(Renderer().Stats().postEffects);
  auto at = [&](int x, int y) {
    const std::uint8_t* p = frame.At(x, y);
    return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  };
  const engine::Color middle = at(frame.width / 2, frame.height / 2);
  EXPECT_GT(middle.r, 0.8f) << "the near square in front of the far one";
  EXPECT_LT(middle.g, 0.2f);
  EXPECT_GT(at(frame.width / 2 + 60, frame.height / 2).g, 0.8f) << "the far square round it";
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{frame.width - 3, frame.height - 3}, std::pair{200, 360}}) {
    const engine::Color outside = at(x, y);
    EXPECT_NEAR(outside.r, sky.r, 0.01f) << x << "," << y;
    EXPECT_NEAR(outside.g, sky.g, 0.01f) << x << "," << y;
    EXPECT_NEAR(outside.b, sky.b, 0.01f) << x << "," << y;
  }
}

// A post between a torch held to the right of the eyes and a wall: from High up its shadow falls on
// the wall to the left of it.
TEST_F(RendererTest, TorchCastsShadowsFromHighQualityUp) {
  engine::Runtime& runtime = Start([](engine::Scene& scene) {
    BuildWallAhead(scene);
    engine::SceneObject& camera = *scene.Find("player/MainCamera");
    auto* light = camera.GetComponent<engine::Light>();
    engine::SceneObject& torch = scene.CreateObject("torch", &camera);
    // 0.4 right of the eyes. The post stands halfway to the wall, so its shadow lands as far to
    // the other side, at x = -0.4, where the post itself does not hide it.
    torch.SetLocalPosition({0.4f, 0, 0});
    auto& held = torch.AddComponent<engine::Light>();
    // The torch takes over the flashlight's cone and range, and the flashlight is then turned down
    // to 0. Left on, it would light the shadow from the eyes.
    held.type = light->type;
    held.spotAngle = light->spotAngle;
    held.range = light->range;
    light->intensity = 0;
    engine::Material plain;
    plain.color = {0.6f, 0.6f, 0.6f, 1};
    engine::SceneObject& post = scene.CreateObject("post");
    post.SetPosition({0, 1.6f, 1.5f});
    // The post is 3 high around eye height, so its shadow runs well above and below the measured
    // patch.
    post.AddComponent<engine::MeshRenderer>(Box({0.15f, 3, 0.15f}), plain);
  });
  auto& quality = runtime.Service<engine::QualitySettings>();
  // Where the post's shadow falls on the wall.
  auto behind = [&](int level) {
    quality.SetLevel(level);
    // The patch is centred 85 pixels left of the middle, on the shadow at x = -0.4.
    return Capture(2).MeanLuma(535, 330, 575, 390);
  };
  const float unshadowed = behind(2);
  EXPECT_GT(unshadowed, 60) << "the beam lights the wall there below High";
  // Compared with the same patch unshadowed, so the check does not depend on the light's absolute
  // strength: 100 must fall below 40.
  for (const int level : {3, 5}) EXPECT_LT(behind(level), unshadowed * 0.4f) << "level " << level;
}

// A surface with nothing between it and the torch is not darkened by its own shadow at the levels
// with shadows, even where the beam meets it at a slant: a one-sided floor ahead, and a double-sided
// one seen from below its normal, whose lit side is the one its normal turns away from.
TEST_F(RendererTest, ALitSurfaceDoesNotShadowItself) {
  for (const bool seenFromBehind : {false, true}) {
    SCOPED_TRACE(seenFromBehind ? "double-sided, seen from behind" : "one-sided, seen from the front");
    engine::Runtime& runtime = Start([seenFromBehind](engine::Scene& scene) {
      BuildWallAhead(scene);
      auto* floor = scene.Find("wall")->GetComponent<engine::MeshRenderer>();
      const engine::Vec3 ahead = seenFromBehind ? engine::Vec3(0, 0, -1) : engine::Vec3(0, 0, 1);
      floor->mesh = std::make_shared<engine::Mesh>(Quad({0, 0, 8}, {1, 0, 0}, ahead, {12, 16}));
      floor->material.doubleSided = seenFromBehind;
    });
    auto& quality = runtime.Service<engine::QualitySettings>();
    // The floor a few metres ahead, where the beam grazes it.
    auto luma = [&](int level) {
      quality.SetLevel(level);
      return Capture(2).MeanLuma(560, 470, 720, 560);
    };
    const float unshadowed = luma(2);
    ASSERT_GT(unshadowed, 20) << "the beam lights the floor";
    for (const int level : {3, 5}) EXPECT_GT(luma(level), unshadowed * 0.85f) << "level " << level;
  }
}

TEST_F(RendererTest, HeadingAndProgressRingAreDrawnWhereTheySit) {
  Start(BuildHud);
  const Frame frame = Capture();
  // The heading's rectangle (40..640, 40..120 from the top left) holds the glyphs; beside it is black.
  EXPECT_GT(frame.BrightShare(40, 40, 640, 120, 100), 0.05f);
  EXPECT_EQ(frame.BrightShare(700, 40, 1240, 120, 100), 0.0f);
  // A quarter of the ring, clockwise from the top: the top right quarter of its square only.
  EXPECT_GT(frame.MeanLuma(950, 290, 1010, 350), 200);
  EXPECT_LT(frame.MeanLuma(870, 290, 930, 350), 10);
  EXPECT_LT(frame.MeanLuma(950, 370, 1010, 430), 10);
}

// Surfaces no light reaches are black on black and are left out, but never when that would let
// something glowing show through them.
TEST_F(RendererTest, DarkSurfacesAreLeftOutOnlyWhenNothingGlowsBehindThem) {
  engine::Runtime& runtime = Start(BuildDarkHall);
  engine::Scene& scene = *runtime.ActiveScene();
  // Here the wall must be drawn although it is black, because skipping it would uncover the box.
  EXPECT_LT(Capture().MeanLuma(620, 340, 660, 380), 10) << "the dark wall hides the glowing box";
  scene.Find("wall")->SetActive(false);
  EXPECT_GT(Capture().MeanLuma(620, 340, 660, 380), 40) << "the box glows through the fog";
  scene.Find("wall")->SetActive(true);
  // With the wall back and the box gone, nothing bright is left behind the wall, so the renderer
  // may drop it.
  scene.Find("glow")->SetActive(false);
  Capture(1);
  EXPECT_EQ(Renderer().Stats().scene.triangles, 0) << "the wall alone in the dark is not drawn";
}

TEST_F(RendererTest, FloodSurfaceIsRedAndRipplesUnderTheTorch) {
  Start(BuildFloodedCorridor);
  const Frame first = Capture(2);
  // 40 steps of 1/60 s let the ripples move on for about two thirds of a second.
  const Frame later = Capture(40);
  // The flood covers the floor ahead, below the middle of the view.
  int red = 0, changed = 0, pixels = 0;
  // Every second pixel both ways gives 100 rows of 120, so 12000 samples: more than 6000 must be
  // red and more than 1200 changed.
  for (int y = 450; y < 650; y += 2) {
    for (int x = 520; x < 760; x += 2) {
      const std::uint8_t* a = first.At(x, y);
      const std::uint8_t* b = later.At(x, y);
      // A margin of 6 over green and blue keeps near-grey pixels out while still counting a dim
      // red.
      red += a[0] > a[1] + 6 && a[0] > a[2] + 6 ? 1 : 0;
      // Differences of up to 3 levels are taken as no change.
      changed += std::abs(int(a[0]) - int(b[0])) > 3 ? 1 : 0;
      ++pixels;
    }
  }
  EXPECT_GT(red, pixels / 2) << "a red surface";
  EXPECT_GT(changed, pixels / 10) << "its highlights move with the ripples";
}

TEST_F(RendererTest, SpritesShowTheirColourAndFadeWithItsAlpha) {
  engine::Runtime& runtime = Start([](engine::Scene& scene) {
    BuildWallAhead(scene);
    engine::SceneObject& graffiti = scene.CreateObject("graffiti");
    // 0.1 in front of the wall and at eye height, so the sprite covers the centre pixel.
    graffiti.SetPosition({0, 1.6f, 2.9f});
    auto& sprite = graffiti.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("paint", 100, 100), 100);
    sprite.color = {0.9f, 0.05f, 0.05f, 1};
    // Unlit, so its colour does not depend on the flashlight.
    sprite.lit = false;
  });
  auto* sprite = runtime.ActiveScene()->Find("graffiti")->GetComponent<engine::SpriteRenderer>();
  auto redness = [](const Frame& frame) {
    const std::uint8_t* p = frame.At(640, 360);
    // Red minus green is close to 0 on the grey wall, so the value tells how much of the sprite is
    // seen.
    return int(p[0]) - int(p[1]);
  };
  const int opaque = redness(Capture());
  sprite->color.a = 0.5f;
  const int half = redness(Capture());
  sprite->color.a = 0;
  const int gone = redness(Capture());
  EXPECT_GT(opaque, 150);
  EXPECT_GT(half, 40);
  // Half alpha must lie clearly between the two ends: with 200 when opaque, above 40 and below
  // 160.
  EXPECT_LT(half, opaque - 40);
  EXPECT_LT(gone, 10);
}

TEST_F(RendererTest, APictureThatGivesUpItsPixelsAfterTheUploadIsStillDrawnFromTheGlCopy) {
  const engine::Color green{0.1f, 0.9f, 0.1f, 1};
  // The test holds its own references to both textures, so it can look at them after the upload.
  auto released = std::make_shared<engine::Texture>("released", 64, 64, green);
  released->releaseAfterUpload = true;
  auto kept = std::make_shared<engine::Texture>("kept", 64, 64, green);
  Start([&](engine::Scene& scene) {
    BuildWallAhead(scene);
    const std::pair<const char*, engine::TextureRef> pictures[] = {{"released", released}, {"kept", kept}};
    for (const auto& [name, texture] : pictures) {
      engine::SceneObject& object = scene.CreateObject(name);
      // Side by side at the centre of the view.
      object.SetPosition({std::string(name) == "released" ? -0.5f : 0.5f, 1.6f, 2.9f});
      auto& sprite = object.AddComponent<engine::SpriteRenderer>();
      sprite.sprite = engine::Sprite::FromTexture(texture, 100);
      // Unlit, so both pictures keep their green wherever the cone falls.
      sprite.lit = false;
    }
  });
  auto greenness = [](const Frame& frame, int x) {
    const std::uint8_t* p = frame.At(x, 360);
    return int(p[1]) - int(p[0]);
  };
  const Frame first = Capture();
  EXPECT_TRUE(released->pixels.empty()) << "the GL copy is the only one";
  EXPECT_EQ(released->width, 64) << "the size stays for the sprite";
  EXPECT_TRUE(kept->HasPixels());
  // Later frames, collects and trims included, draw the picture, not the white stand-in.
  const Frame later = Capture(120);
  for (const Frame* frame : {&first, &later}) {
    int releasedX = 0, keptX = 0;
    for (int x = 0; x < frame->width; ++x) {
      // Remembers the last green column in each half; 0 means none was found. A white picture has
      // equal red and green and would not count.
      if (greenness(*frame, x) > 100) (x < frame->width / 2 ? releasedX : keptX) = x;
    }
    EXPECT_GT(releasedX, 0) << "the released picture is drawn in green";
    EXPECT_GT(keptX, 0);
  }
}

// A picture made once for the whole process gives up its pixels to the first renderer; a later renderer
// (a new window, a test's next runtime) has them painted again instead of drawing the white stand-in.
TEST_F(RendererTest, APictureGivenUpToOneRendererIsRepaintedForTheNext) {
  const engine::Color green{0.1f, 0.9f, 0.1f, 1};
  auto picture = std::make_shared<engine::Texture>("process-wide", 64, 64, green);
  picture->releaseAfterUpload = true;
  int repaints = 0;
  picture->repaint = [&](engine::Texture& texture) {
    ++repaints;
    texture.pixels = engine::Texture(texture.name, texture.width, texture.height, green).pixels;
  };
  auto build = [&](engine::Scene& scene) {
    BuildWallAhead(scene);
    engine::SceneObject& object = scene.CreateObject("picture");
    object.SetPosition({0, 1.6f, 2.9f});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::FromTexture(picture, 100);
    sprite.lit = false;
  };
  for (int renderer = 0; renderer < 2; ++renderer) {
    Start(build);
    const Frame frame = Capture();
    const std::uint8_t* middle = frame.At(frame.width / 2, frame.height / 2);
    EXPECT_GT(int(middle[1]) - int(middle[0]), 100) << "renderer " << renderer << " draws the picture in green";
    EXPECT_TRUE(picture->pixels.empty()) << "renderer " << renderer << ": given up again after the upload";
    EXPECT_EQ(repaints, renderer) << "painted again only for the later renderer";
  }
}

TEST_F(RendererTest, AFilteredPictureWithoutMipmapsIsStillBlendedBetweenItsTexels) {
  // Black on the left, white on the right, stretched over 400 pixels: filtered, it fades between them.
  auto picture = std::make_shared<engine::Texture>("halves", 2, 1, engine::Color::Black());
  picture->SetPixel(1, 0, engine::Color::White());
  picture->repeat = false;
  picture->mipmaps = false;
  Start([&](engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& strip = scene.CreateObject("strip", &canvas);
    strip.AddComponent<engine::RectTransform>().Size({400, 40});
    auto& image = strip.AddComponent<engine::Image>();
    image.sprite = engine::Sprite::FromTexture(picture);
    image.color = engine::Color::White();
  });
  const Frame frame = Capture();
  const float left = frame.MeanLuma(540, 355, 550, 365);
  const float middle = frame.MeanLuma(635, 355, 645, 365);
  const float right = frame.MeanLuma(730, 355, 740, 365);
  EXPECT_LT(left, middle - 30);
  EXPECT_LT(middle, right - 30);
  EXPECT_GT(middle, 70) << "grey between the two texels, not a hard edge";
  EXPECT_LT(middle, 190);
}

TEST_F(RendererTest, AnImageTurnedInTheScreensPlaneIsDrawnTurnedAboutItsPivot) {
  engine::Runtime& runtime = Start([](engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    // A bar 200 wide and 40 high reaching right from its pivot at the centre of the screen.
    auto& bar = scene.CreateObject("bar", &canvas);
    // The pivot is the middle of the left edge, so the flat bar covers x 640..840 and y 340..380.
    bar.AddComponent<engine::RectTransform>().Pivot({0, 0.5f}).Size({200, 40});
    bar.AddComponent<engine::Image>().color = engine::Color::White();
  });
  engine::SceneObject& bar = *runtime.ActiveScene()->Find("Canvas/bar");
  const Frame flat = Capture();
  EXPECT_GT(flat.MeanLuma(780, 350, 820, 370), 200) << "to the right";
  EXPECT_LT(flat.MeanLuma(630, 180, 650, 220), 10);
  // Counter-clockwise, as angles about the screen's normal turn.
  bar.SetEulerAngles({0, 0, 90});
  const Frame turned = Capture();
  EXPECT_LT(turned.MeanLuma(780, 350, 820, 370), 10);
  EXPECT_GT(turned.MeanLuma(630, 200, 650, 240), 200) << "upwards, about its pivot";
  // The bar would lie here if it had turned clockwise.
  EXPECT_LT(turned.MeanLuma(630, 480, 650, 520), 10);
}

TEST_F(RendererTest, TextsAreDrawnOnceAndKeptUntilTheyChange) {
  engine::Runtime& runtime = Start(BuildHud);
  Capture(5);
  // Five frames with the same heading must share one cached picture.
  EXPECT_EQ(Renderer().Ui().CachedTextCount(), 1u);
  auto* heading = runtime.ActiveScene()->Find("Canvas/heading")->GetComponent<engine::Text>();
  heading->text = "二日目";
  const Frame changed = Capture(1);
  // Three characters instead of six cover less of the rectangle, hence a lower bound than for the
  // first heading.
  EXPECT_GT(changed.BrightShare(40, 40, 640, 120, 100), 0.02f) << "the new text shows at once";
  // The old picture goes once it has been out of use for a while.
  Capture(320);
  EXPECT_EQ(Renderer().Ui().CachedTextCount(), 1u);
}

TEST_F(RendererTest, DebugLinesShowInDevelopmentBuildsOnly) {
  engine::Runtime& runtime = Start(BuildWallAhead);
  // The line is level, at eye height and 0.5 in front of the wall, so it shows along the middle
  // row, 360.
  engine::Physics::DrawLine(*runtime.ActiveScene(), {-1, 1.6f, 2.5f}, {1, 1.6f, 2.5f}, {1, 0, 0, 1}, 10);
  const Frame frame = Capture();
  int red = 0;
  for (int x = 0; x < frame.width; ++x) {
    const std::uint8_t* p = frame.At(x, 360);
    // Wants strong red with little green and blue; the grey wall behind cannot pass.
    red += p[0] > 150 && p[1] < 90 && p[2] < 90 ? 1 : 0;
  }
#ifdef NDEBUG
  EXPECT_EQ(red, 0);
#else
  EXPECT_GT(red, 200);
#endif
}

}  // namespace
}  // namespace platformtest
