#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/OptionTable.h"
#include "autoplay/BotSkill.h"
#include "engine/render/QualitySettings.h"

namespace {

// The whole text is one plain decimal number in range: no spaces, no sign but '-', no hex, and for
// fractions nothing infinite or not a number.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  if constexpr (std::is_floating_point_v<Number>) {
    // Not std::from_chars: the browser build's standard library has none for floating point. Only
    // digits, '-', '.' and an exponent reach strtod, which takes no spaces, hex, infinity or nan then.
    if (text.empty() || text.find_first_not_of("0123456789-.eE+") != std::string::npos || text[0] == '+') {
      return false;
    }
    char* parsed = nullptr;
    out = static_cast<Number>(std::strtod(text.c_str(), &parsed));
    return parsed == end && std::isfinite(out);
  } else {
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
  }
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  using ValueSetter = std::function<std::string(const std::string&)>;
  // An option naming a file, a folder or a scene; an empty name would quietly mean "none".
  auto nameSetter = [](const std::string& flag, std::string& field) -> ValueSetter {
    return [flag, &field](const std::string& v) -> std::string {
      if (v.empty()) return flag + " needs a name, not an empty text";
      field = v;
      return {};
    };
  };
  const std::map<std::string, std::function<void()>> flags{
      {"--headless", [&] { options.headless = true; }},
      {"--autoplay", [&] { options.autoplay = true; }},
      {"--fullscreen", [&] { options.fullscreen = true; }},
      {"--windowed", [&] { options.fullscreen = false; }},
      {"--help", [&] { options.help = true; }},
      {"--version", [&] { options.version = true; }},
  };
  const std::map<std::string, ValueSetter> valued{
      {"--seed",
       [&](const std::string& v) -> std::string {
         std::uint32_t seed = 0;
         if (!ParseNumber(v, seed)) return "--seed takes a whole number from 0 to 4294967295";
         options.seed = seed;
         return {};
       }},
      {"--frames",
       [&](const std::string& v) -> std::string {
         long frames = 0;
         if (!ParseNumber(v, frames) || frames < 0) return "--frames takes a whole number of frames";
         options.frames = frames;
         return {};
       }},
      {"--seconds",
       [&](const std::string& v) -> std::string {
         double seconds = 0;
         if (!ParseNumber(v, seconds) || seconds < 0) return "--seconds takes a number of seconds";
         options.seconds = seconds;
         return {};
       }},
      {"--bot-skill",
       [&](const std::string& v) -> std::string {
         if (!autoplay::BotSkill::Named(v)) return "--bot-skill takes novice, player or expert";
         options.botSkill = v;
         return {};
       }},
      {"--controls",
       [&](const std::string& v) -> std::string {
         if (v != "touch" && v != "pc") return "--controls takes touch or pc";
         options.controls = v;
         return {};
       }},
      {"--quality",
       [&](const std::string& v) -> std::string {
         // The options page's names.
         for (int index = 0; index < engine::QualitySettings::ChoiceCount(); ++index) {
           const int level = engine::QualitySettings::ChoiceLevel(index);
           if (v == engine::QualitySettings::kLevels[static_cast<std::size_t>(level)].choice) {
             options.qualityLevel = level;
             return {};
           }
         }
         return "--quality takes " + engine::QualitySettings::ChoiceNames(", ", " or ");
       }},
      {"--save-dir", nameSetter("--save-dir", options.saveDir)},
      {"--scene", nameSetter("--scene", options.scene)},
      {"--screenshot", nameSetter("--screenshot", options.screenshot)},
      {"--script", nameSetter("--script", options.script)},
      {"--record", nameSetter("--record", options.record)},
      {"--replay", nameSetter("--replay", options.replay)},
      {"--dump-state", nameSetter("--dump-state", options.dumpState)},
      {"--events", nameSetter("--events", options.events)},
      {"--export-save", nameSetter("--export-save", options.exportSave)},
      {"--import-save", nameSetter("--import-save", options.importSave)},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      // What follows is no option; the game takes nothing else.
      if (i + 1 < args.size()) return {std::nullopt, "unexpected argument '" + args[i + 1] + "' after '--'"};
      break;
    }
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = flag.find('='); eq != std::string::npos && flag.rfind("--", 0) == 0) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    const OptionDoc* option = FindOption(flag.c_str());
    if (!option) return {std::nullopt, "unknown option '" + args[i] + "'"};
    flag = option->name;
    if (const auto it = flags.find(flag); it != flags.end()) {
      if (inlineValue) return {std::nullopt, flag + " takes no value"};
      it->second();
      continue;
    }
    const auto it = valued.find(flag);
    if (it == valued.end()) return {std::nullopt, "unknown option '" + args[i] + "'"};
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return {std::nullopt, flag + " needs a value"};
    }
    if (std::string error = it->second(value); !error.empty()) return {std::nullopt, error};
  }
  if (options.replay.size() && (options.autoplay || options.script.size())) {
    return {std::nullopt, "--replay cannot be combined with --autoplay or --script"};
  }
  if (options.exportSave.size() && options.importSave.size()) {
    return {std::nullopt, "--export-save and --import-save cannot be combined"};
  }
  if (options.headless && options.screenshot.size()) {
    return {std::nullopt, "--screenshot needs a window; a --headless run draws no frame to save"};
  }
  return {options, {}};
}

std::string UsageText() {
  std::string text = "Usage: yoake [options]\n";
  for (const OptionDoc& option : OptionTable()) {
    std::string left = std::string(option.name) + (*option.argument ? " " : "") + option.argument;
    if (*option.shortName) left = std::string(option.shortName) + ", " + left;
    left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
    text += "  " + left + option.meaning + "\n";
  }
  return text;
}

#ifdef __EMSCRIPTEN__

// In a browser: the folders the page keeps in IndexedDB (web/pre.js mounts them), so that a later start
// finds the saves, the navigation mesh and the painted pictures.
std::string DefaultSaveDir() { return "/save"; }

std::string DefaultCacheDir() { return "/cache"; }

#else

namespace {

// $VARIABLE/yoake when VARIABLE holds an absolute path (a relative one is invalid and ignored, as the
// XDG base directory rules say), else ~/underHome/yoake; empty without a home.
std::string XdgFolder(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::string(xdg) + "/yoake";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + underHome + "/yoake";
  return {};
}

}  // namespace

std::string DefaultSaveDir() {
  const std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share");
  return folder.empty() ? "save" : folder;
}

std::string DefaultCacheDir() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

#endif
