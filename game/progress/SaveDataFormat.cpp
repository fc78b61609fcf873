/*
 * Turns the progress record into compact JSON and back. Write and Read share the key table by
 * position, so both must use the same index for the same field. Read is lenient: it starts from a
 * fallback record, replaces what it can and notes what it could not. Check is strict about the
 * syntax first, then uses Read's notes to find missing members.
 */
#include "game/progress/SaveDataFormat.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/prefs/JsonMember.h"
#include "engine/prefs/JsonSalvage.h"
#include "engine/prefs/StrictJson.h"

namespace game {

namespace {

using engine::JsonMember;

// Holds references to the JSON object and the result, so both must outlive it.
class MemberReader {
 public:
  MemberReader(const nlohmann::json& object, SaveDataFormat::ReadResult& result) : object_(object), result_(result) {}

  // The reader is a template argument, so that it is called directly (the browser build's compiler
  // miscompiles such a call made through a function pointer).
  template <auto Read, class T>
  void Take(const char* key, T& field) {
    if (std::optional<T> value = Read(object_, key)) {
      field = std::move(*value);
    } else {
      // The field keeps the fallback's value, and the key is noted for the log and for Check.
      result_.defaulted.emplace_back(key);
    }
  }

  template <class T>
  void Clamp(const char* key, T& field, T lowest, T highest) {
    // A contrast of 5 becomes 3 and its key is noted; a value already in range leaves no note.
    const T clamped = std::clamp(field, lowest, highest);
    if (clamped != field) result_.clamped.emplace_back(key);
    field = clamped;
  }

 private:
  const nlohmann::json& object_;
  SaveDataFormat::ReadResult& result_;
};

}  // namespace

std::string SaveDataFormat::Write(const TemporarySaveData& record) {
  // ordered_json keeps the members in the order they are added, which is the record's order.
  nlohmann::ordered_json object;
  object[kKeys[0]] = record.nightIndex;
  // A float widened plainly to double would print its rounding, such as 0.10000000149011612 for
  // 0.1.
  object[kKeys[1]] = JsonMember::ShortestDouble(record.contrast);
  object[kKeys[2]] = JsonMember::ShortestDouble(record.sensi);
  object[kKeys[3]] = record.graphicSetting;
  object[kKeys[4]] = record.remainContinue;
  object[kKeys[5]] = JsonMember::ShortestDouble(record.transparency);
  object[kKeys[6]] = record.showFPS;
  object[kKeys[7]] = record.UIfade;
  object[kKeys[8]] = record.metStrangeGuy;
  object[kKeys[9]] = record.metTrapper;
  object[kKeys[10]] = record.metHanged;
  object[kKeys[11]] = record.cleared;
  object[kKeys[12]] = record.S3_maxScore;
  // Invalid UTF-8 in the graphics setting is replaced instead of making dump throw.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string SaveDataFormat::Check(const std::string& text) {
  std::string damage;
  const std::optional<nlohmann::json> whole = engine::StrictJson::Parse(text, damage);
  if (!whole) return damage;
  if (!whole->is_object()) return "not a JSON object";
  // Any fallback will do, since only the list of defaulted keys is used. Clamped values are not
  // reported.
  const ReadResult read = Read(text, TemporarySaveData{});
  if (!read.defaulted.empty()) return "\"" + read.defaulted.front() + "\" is missing or not of its type";
  return {};
}

SaveDataFormat::ReadResult SaveDataFormat::Read(const std::string& text, const TemporarySaveData& fallback) {
  ReadResult result;
  result.record = fallback;
  // With exceptions off, broken text gives a discarded value, which leads to the salvage below.
  nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded()) {
    std::optional<nlohmann::json> members = engine::JsonSalvage::Members(text);
    // Nothing could be salvaged: the caller gets the untouched fallback with isObject false.
    if (!members || members->empty()) return result;
    object = std::move(*members);
    result.salvaged = true;
  }
  // Valid JSON of another kind, such as [1], ends the same way.
  if (!object.is_object()) return result;
  result.isObject = true;

  TemporarySaveData& record = result.record;
  MemberReader reader(object, result);
  reader.Take<JsonMember::Int32>(kKeys[0], record.nightIndex);
  reader.Take<JsonMember::Float>(kKeys[1], record.contrast);
  reader.Take<JsonMember::Float>(kKeys[2], record.sensi);
  reader.Take<JsonMember::String>(kKeys[3], record.graphicSetting);
  reader.Take<JsonMember::Int32>(kKeys[4], record.remainContinue);
  reader.Take<JsonMember::Float>(kKeys[5], record.transparency);
  reader.Take<JsonMember::Bool>(kKeys[6], record.showFPS);
  reader.Take<JsonMember::Bool>(kKeys[7], record.UIfade);
  reader.Take<JsonMember::Bool>(kKeys[8], record.metStrangeGuy);
  reader.Take<JsonMember::Bool>(kKeys[9], record.metTrapper);
  reader.Take<JsonMember::Bool>(kKeys[10], record.metHanged);
  reader.Take<JsonMember::Bool>(kKeys[11], record.cleared);
  reader.Take<JsonMember::Int32>(kKeys[12], record.S3_maxScore);

  // The nights, the settings' sliders and the score only make sense inside these ranges.
  reader.Clamp(kKeys[0], record.nightIndex, 0, 4);
  // Clamping follows the reading, so it also covers values that came from the fallback.
  reader.Clamp(kKeys[1], record.contrast, 1.0f, 3.0f);
  reader.Clamp(kKeys[2], record.sensi, 0.0f, 20.0f);
  reader.Clamp(kKeys[5], record.transparency, 0.0f, 1.0f);
  // Only the lower bound matters here: a negative score becomes 0.
  reader.Clamp(kKeys[12], record.S3_maxScore, 0, std::numeric_limits<std::int32_t>::max());
  return result;
}

}  // namespace game
