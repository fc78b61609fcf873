/*
 * Feeds hand-made SDL events to an SdlInputSource and checks the InputState that Poll fills from
 * them. Events gather between polls and a poll stands for one frame, so where a test polls matters
 * as much as what it sends. The control scheme decides whether the mouse is reported as a finger
 * or as a mouse. Positions go in as SDL counts them, from the top left, and come out in pixels
 * from the bottom left. The last test runs the source inside a Runtime, up to a button's click.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/SdlInputSource.h"

namespace {

using engine::ControlScheme;
using engine::KeyCode;
using engine::Vec2;
using platform::SdlInputSource;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  // SDL marks mouse events it makes up from touches with the id SDL_TOUCH_MOUSEID; zero keeps this
  // one a real mouse.
  event.button.which = 0;
  return event;
}

// Position and movement are separate fields in SDL and nothing here derives one from the other, so
// the caller has to pass values that agree. Both count downwards as positive.
SDL_Event MouseMotion(int x, int y, int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

// A key at this place on the keyboard, whatever its layout prints on it.
SDL_Event Key(Uint32 type, SDL_Scancode key, SDL_Keycode printed = SDLK_UNKNOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = printed;
  return event;
}

// SDL gives touch positions as fractions of the window, 0 to 1 from the top left, and the id may
// be any number.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Stands for one frame. The state starts out fresh, so all it shows comes from the source, but the
// call also uses up motion and short presses; some tests call it for that alone.
engine::InputState Poll(SdlInputSource& source) {
  engine::InputState state;
  source.Poll(state);
  return state;
}

TEST(SdlInputSourceTest, UnderTouchControlsTheMouseIsOneFinger) {
  SdlInputSource source(ControlScheme::Touch);
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  engine::InputState state = Poll(source);
  ASSERT_EQ(state.fingers.size(), 1u);
  EXPECT_EQ(state.fingers[0].id, SdlInputSource::kMouseFingerId);
  // A source that was given no size works with 1280 by 720, so row 100 from the top is 720 - 100 =
  // 620 from the bottom.
  EXPECT_EQ(state.fingers[0].position, Vec2(100, 620)) << "rows count from the bottom";
  EXPECT_FALSE(state.mousePresent);
  EXPECT_TRUE(state.mouseButtons.empty());

  // Moving with the button held drags the same finger along instead of adding a second one.
  source.HandleEvent(MouseMotion(300, 200, 200, 100));
  state = Poll(source);
  ASSERT_EQ(state.fingers.size(), 1u);
  EXPECT_EQ(state.fingers[0].position, Vec2(300, 520));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 300, 200));
  EXPECT_TRUE(Poll(source).fingers.empty());
}

TEST(SdlInputSourceTest, UnderPcControlsTheMouseStaysAMouse) {
  SdlInputSource source(ControlScheme::Pc);
  source.HandleEvent(MouseMotion(640, 360, 12, -5));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
  const engine::InputState state = Poll(source);
  EXPECT_TRUE(state.fingers.empty());
  EXPECT_TRUE(state.mousePresent);
  // SDL numbers the left button 1, the engine 0.
  EXPECT_EQ(state.mouseButtons, std::set<int>{0});
  EXPECT_EQ(state.mouseDelta, Vec2(12, 5)) << "moving up is positive";
  EXPECT_EQ(Poll(source).mouseDelta, Vec2(0)) << "motion is counted once";
}

// Press and release both arrive before the first poll. That poll still has to report them as held
// and the second one must not, or a quick tap would either be lost or stick.
TEST(SdlInputSourceTest, APressShorterThanAFrameIsStillSeenOnce) {
  SdlInputSource source(ControlScheme::Touch);
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_TAB));
  source.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_TAB));
  const engine::InputState first = Poll(source);
  EXPECT_EQ(first.fingers.size(), 1u);
  EXPECT_TRUE(first.keys.contains(KeyCode::Tab));
  const engine::InputState second = Poll(source);
  EXPECT_TRUE(second.fingers.empty());
  EXPECT_FALSE(second.keys.contains(KeyCode::Tab));
}

TEST(SdlInputSourceTest, FingersTakeTheLowestFreeIdAndScreenPixels) {
  SdlInputSource source(ControlScheme::Touch);
  // A quarter across is 0.25 * 1280 = 320, and halfway down is 360 from either edge. The second
  // finger, at y 0, touches the top edge, which is 720 counted from the bottom.
  source.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  source.HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.0f));
  engine::InputState state = Poll(source);
  ASSERT_EQ(state.fingers.size(), 2u);
  EXPECT_EQ(state.fingers[0].id, 0);
  EXPECT_EQ(state.fingers[0].position, Vec2(320, 360));
  EXPECT_EQ(state.fingers[1].id, 1);
  EXPECT_EQ(state.fingers[1].position, Vec2(960, 720));

  source.HandleEvent(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  // Gives the lift a frame of its own, so the new finger comes down later than the frame that
  // freed id 0.
  Poll(source);
  source.HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
  state = Poll(source);
  ASSERT_EQ(state.fingers.size(), 2u);
  EXPECT_EQ(state.fingers[0].id, 0) << "a new finger takes the freed id";
  EXPECT_EQ(state.fingers[1].id, 1);
}

TEST(SdlInputSourceTest, HighDensityScreensReportPixels) {
  SdlInputSource source(ControlScheme::Pc);
  // Pixels first, then the window's own units, in which SDL reports the mouse. Here one unit is
  // two pixels: (100, 100) becomes column 200 and row 1440 - 200 = 1240, and the movement doubles
  // too, with its vertical sign turned.
  source.SetScreenSize(2560, 1440, 1280, 720);
  source.HandleEvent(MouseMotion(100, 100, 1, 1));
  const engine::InputState state = Poll(source);
  EXPECT_EQ(state.screenWidth, 2560);
  EXPECT_EQ(state.mousePosition, Vec2(200, 1240));
  EXPECT_EQ(state.mouseDelta, Vec2(2, -2));
}

TEST(SdlInputSourceTest, KeysAndGamepadButtonsBecomeKeyCodes) {
  struct Case {
    SDL_Scancode sdl;
    KeyCode key;
  };
  // SDL's scancode for 0 comes after the one for 9, not before 1, so the digits can't all be
  // mapped by one offset from Alpha0.
  for (const Case& c : {Case{SDL_SCANCODE_W, KeyCode::W}, Case{SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                        Case{SDL_SCANCODE_SPACE, KeyCode::Space}, Case{SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                        Case{SDL_SCANCODE_F11, KeyCode::F11}, Case{SDL_SCANCODE_3, KeyCode::Alpha3},
                        Case{SDL_SCANCODE_0, KeyCode::Alpha0}, Case{SDL_SCANCODE_Z, KeyCode::Z}}) {
    EXPECT_EQ(SdlInputSource::ToKeyCode(c.sdl), c.key) << SDL_GetScancodeName(c.sdl);
  }
  // An AZERTY keyboard prints Z where a US one has W, and Dvorak a comma: the game moves forward with either.
  for (const SDL_Keycode printed : {SDLK_z, SDLK_COMMA}) {
    // A new source for each layout, so a W still held from the first pass can't make the second
    // one pass.
    SdlInputSource layout(ControlScheme::Pc);
    layout.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, printed));
    EXPECT_TRUE(Poll(layout).keys.contains(KeyCode::W)) << SDL_GetKeyName(printed);
  }
  SdlInputSource source(ControlScheme::Touch);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  source.HandleEvent(button);
  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's stick axes count downwards as positive, so full negative is all the way up. The
  // tolerance below leaves room for scaling by 32767 or by 32768.
  stick.caxis.value = -32767;
  source.HandleEvent(stick);
  // The event is reused for another axis; the left stick must keep its value while the right one
  // reports.
  stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  stick.caxis.value = 3000;  // inside the dead zone
  source.HandleEvent(stick);
  const engine::InputState state = Poll(source);
  EXPECT_TRUE(state.keys.contains(KeyCode::JoystickSouth));
  EXPECT_NEAR(state.leftStick.y, 1.0f, 1e-4f) << "pushing up is positive";
  // About 0.09 of the full range, which has to come out as exactly zero and not merely as
  // something small.
  EXPECT_EQ(state.rightStick, Vec2(0));
}

TEST(SdlInputSourceTest, LosingFocusLetsGoOfEverything) {
  SdlInputSource source(ControlScheme::Pc);
  source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
  // The presses are reported once here, so the rule that shows a short press for one more poll
  // plays no part in the check below.
  Poll(source);
  source.ReleaseAll();
  const engine::InputState state = Poll(source);
  EXPECT_TRUE(state.keys.empty());
  EXPECT_TRUE(state.mouseButtons.empty());
}

TEST(SdlInputSourceTest, TheFocusGoesWithTheWindowAndTheAppsBackgroundAndLetsGoOfEverything) {
  auto window = [](Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
  };
  auto app = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  };
  struct Case {
    SDL_Event away, back;
  };
  // Each way of leaving is tried alone with its return. Either of the two background events has to
  // be enough, and both are undone by the same foreground event.
  const Case cases[] = {{window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                        {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)},
                        {app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)}};
  for (const Case& c : cases) {
    SdlInputSource source(ControlScheme::Pc);
    // A source counts as focused until it hears otherwise.
    EXPECT_TRUE(Poll(source).focused);
    source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Poll(source);
    source.HandleEvent(c.away);
    const engine::InputState away = Poll(source);
    EXPECT_FALSE(away.focused);
    EXPECT_TRUE(away.keys.empty()) << "nobody hears the release while away";
    source.HandleEvent(c.back);
    EXPECT_TRUE(Poll(source).focused);
  }
}

// The mouse, as a finger, presses an on-screen button through the engine's own pointer routing.
TEST(SdlInputSourceTest, MouseAsFingerClicksAnOnScreenButton) {
  engine::Runtime runtime;
  SdlInputSource source(ControlScheme::Touch);
  runtime.Service<engine::Input>().AddSource(&source);
  int clicks = 0;
  runtime.Scenes().Register("Buttons", [&clicks](engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    engine::SceneObject& start = scene.CreateObject("start", &canvas);
    // Centred on the 1280 by 720 screen, the button covers columns 540 to 740 and rows 320 to 400.
    start.AddComponent<engine::RectTransform>().Size({200, 80}).At({0, 0});
    start.AddComponent<engine::Image>();
    start.AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
  });
  runtime.LoadSceneNow("Buttons");
  // Lets the scene run one frame before the first press. After that each event gets its own step,
  // since press, drag and release have to be seen as separate frames.
  runtime.Step(1 / 60.0f);
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
  runtime.Step(1 / 60.0f);
  // Ten columns and two rows off the press but still on the button, so it counts as a click.
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 650, 362));
  runtime.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);

  // Pressed on the button but let go elsewhere is no click.
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
  runtime.Step(1 / 60.0f);
  // Carries the held finger off the button before it is let go, far outside the columns it covers.
  source.HandleEvent(MouseMotion(100, 100, -540, -260));
  runtime.Step(1 / 60.0f);
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));
  runtime.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  // The runtime was declared before the source and so outlives it; the pointer it was given has to
  // go first.
  runtime.Service<engine::Input>().RemoveSource(&source);
}

}  // namespace
