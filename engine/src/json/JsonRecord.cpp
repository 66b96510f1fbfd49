/*
 * Converts between text and Json values, turning the JSON library's exceptions into the engine's
 * own. Bad text given to Parse ends as ArgumentException, while Dump and the read context raise
 * ContentError. The read context refuses object and asset references outright by throwing.
 */
#include "engine/json/JsonRecord.h"

namespace engine {

namespace detail {

void RecordReadContext::Fail(const std::string& problem) const {
  // The field name leads the message when there is one, as in "speed: not a number".
  throw ContentError(field.empty() ? problem : field + ": " + problem);
}

void RecordReadContext::DeferObject(const std::string&, std::function<void(GameObject*)>) {
  RecordReadContext::Fail("object references cannot be read from a JSON record");
}

Ref<Object> RecordReadContext::LoadAsset(const std::string&, const std::type_info&) {
  RecordReadContext::Fail("asset references cannot be read from a JSON record");
}

}  // namespace detail

Json JsonRecord::Parse(std::string_view text) {
  // Drops a UTF-8 byte order mark, so a marked but otherwise blank document still counts as empty.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    throw ArgumentException("JSON parse error: The document is empty.");
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw ArgumentException(std::string("JSON parse error: ") + e.what());
  }
}

std::string JsonRecord::Dump(const Json& json) {
  try {
    return json.dump();
  } catch (const Json::exception& e) {
    // Only text that skipped the field writers' checks gets here.
    throw ContentError(std::string("cannot write JSON: ") + e.what());
  }
}

}  // namespace engine
