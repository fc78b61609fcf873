/*
 * Draws scenes in a real window and hands the finished pictures to the tests as pixels to measure.
 * The suite opens one window; each test then builds a runtime through Start or StartGameScene,
 * which installs a new renderer sized to that window before the scene loads. Capture steps the
 * runtime and reads the picture back, and the Frame methods reduce it to brightness figures.
 * SetScreenSize needs a runtime already started, since it works on that runtime's renderer and
 * input. TearDown drops the runtime while the window is still open.
 */
#include "tests/platform/RenderTest.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/runtime/AppFolders.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/SdlWindow.h"
#include "platform/VirtualDisplay.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/TestEnvironment.h"

namespace platformtest {

std::unique_ptr<platform::SdlWindow> RenderTest::window_;
std::string RenderTest::skipReason_;

float Frame::Luma(int x, int y) const {
  const std::uint8_t* p = At(x, y);
  // The weights add up to 1 and alpha is left out, so white gives 255 and pure green about 150.
  return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

float Frame::MeanLuma(int x0, int y0, int x1, int y1) const {
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += Luma(x, y);
  }
  // An empty rectangle divides by 1 and gives 0.
  return static_cast<float>(sum / std::max(1, (x1 - x0) * (y1 - y0)));
}

float Frame::BrightShare(int x0, int y0, int x1, int y1, float threshold) const {
  int bright = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) bright += Luma(x, y) > threshold ? 1 : 0;
  }
  return static_cast<float>(bright) / static_cast<float>(std::max(1, (x1 - x0) * (y1 - y0)));
}

namespace {

// The GL driver is unloaded when the window closes, and what it still holds would then look leaked
// to the leak check; kept loaded, its memory stays reachable.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // RTLD_NOLOAD brings in nothing new: it only adds RTLD_NODELETE to a library already in
        // the process. An entry without a name, such as the main program, is skipped.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace

float Frame::BrightShareInScreenRect(engine::Vec2 min, engine::Vec2 max, float threshold) const {
  const int x0 = std::clamp(static_cast<int>(min.x), 0, width);
  const int x1 = std::clamp(static_cast<int>(max.x), 0, width);
  // Rows count from the top, so the upper edge max.y gives the first row: at height 720, y from
  // 600 to 680 becomes rows 40 to 120. A rectangle wholly off the screen clamps to nothing and has
  // share 0.
  const int y0 = std::clamp(height - static_cast<int>(max.y), 0, height);
  const int y1 = std::clamp(height - static_cast<int>(min.y), 0, height);
  return BrightShare(x0, y0, x1, y1, threshold);
}

// Reports the screen the test lays the UI out for.
class RenderTest::ScreenSource : public engine::InputSource {
 public:
  ScreenSource(int width, int height) : width_(width), height_(height) {}
  void Poll(engine::InputState& next) override {
    next.screenWidth = width_;
    next.screenHeight = height_;
  }

 private:
  int width_;
  int height_;
};

RenderTest::RenderTest() = default;
RenderTest::~RenderTest() = default;

void RenderTest::SetUpTestSuite() {
  // On failure the window stays null and skipReason_ keeps the reason for SetUp to report.
  if (!platform::VirtualDisplay::Instance().Ensure(skipReason_)) return;
  platform::WindowOptions options;
  options.title = "Yoake renderer test";
  options.width = 1280;
  options.height = 720;
  options.resizable = false;
  window_ = platform::SdlWindow::Open(options, skipReason_);
  KeepLoadedLibraries();
}

void RenderTest::TearDownTestSuite() { window_.reset(); }

void RenderTest::SetUp() {
  // Without Xvfb there is no display to draw on; with it, a window that does not open is a broken start.
  if (!window_ && platform::VirtualDisplay::Installed()) FAIL() << skipReason_;
  if (!window_) GTEST_SKIP() << skipReason_;
  engine::Time::Reset();
  engine::Random::Seed(7);
  engine::Log::SetMuted(true);
}

void RenderTest::TearDown() {
  if (screen_ && window_) {
    window_->Resize(1280, 720);
    SDL_PumpEvents();
  }
  // The input was given a bare pointer to this source, so it is removed before the source is
  // freed. The runtime goes next, ahead of the save folder and progress it ran with.
  if (screen_ && runtime_) runtime_->Service<engine::Input>().RemoveSource(screen_.get());
  screen_.reset();
  runtime_.reset();
  saveFolder_.reset();
  progress_.reset();
  engine::Log::SetMuted(false);
}

void RenderTest::InstallRenderer() {
  auto renderer = std::make_unique<platform::GlRenderer>();
  // The runtime takes ownership below, so this pointer is good only as long as that runtime lives.
  renderer_ = renderer.get();
  int width = 0, height = 0;
  window_->DrawableSize(width, height);
  renderer_->SetOutputSize(width, height);
  // The pictures must not depend on how busy the machine is.
  renderer_->SetAdaptiveResolution(false);
  runtime_->SetService<platform::GlRenderer>(std::move(renderer));
}

engine::Runtime& RenderTest::Start(const std::function<void(engine::Scene&)>& builder) {
  runtime_ = std::make_unique<engine::Runtime>();
  InstallRenderer();
  runtime_->Scenes().Register("Fixture", builder);
  runtime_->LoadSceneNow("Fixture");
  return *runtime_;
}

engine::Runtime& RenderTest::StartGameScene(const std::string& name, const std::function<void()>& prepare) {
  progress_ = std::make_unique<testsupport::FreshProgress>();
  if (prepare) prepare();
  saveFolder_ = std::make_unique<testsupport::TempDir>();
  runtime_ = std::make_unique<engine::Runtime>();
  // Both folders are set before the scene loads, so it is built with the test's own in place.
  runtime_->Service<engine::AppFolders>().saveFolder = saveFolder_->Path();
  runtime_->Service<engine::AppFolders>().cacheFolder = saveFolder_->Path() / "cache";
  InstallRenderer();
  content::RegisterScenes(runtime_->Scenes());
  runtime_->LoadSceneNow(name);
  return *runtime_;
}

void RenderTest::SetScreenSize(int width, int height) {
  window_->Resize(width, height);
  for (int i = 0; i < 5; ++i) SDL_PumpEvents();
  int pixelWidth = 0, pixelHeight = 0;
  window_->DrawableSize(pixelWidth, pixelHeight);
  renderer_->SetOutputSize(pixelWidth, pixelHeight);
  engine::Input& input = runtime_->Service<engine::Input>();
  // A second call must take the old source out first, as the assignment below frees it.
  if (screen_) input.RemoveSource(screen_.get());
  screen_ = std::make_unique<ScreenSource>(width, height);
  input.AddSource(screen_.get());
}

Frame RenderTest::Capture(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Step(1.0f / 60.0f);
  Frame frame;
  frame.rgba = renderer_->ReadFrame(frame.width, frame.height);
  if (const char* folder = std::getenv("YOAKE_RENDER_SHOTS"); folder && *folder) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(folder);
    // A test that captures more than once writes each picture to this same path.
    const std::string path = std::string(folder) + "/" + info->test_suite_name() + "." + info->name() + ".png";
    std::string error;
    platform::WritePng(path, frame.width, frame.height, frame.rgba, error);
  }
  return frame;
}

}  // namespace platformtest
