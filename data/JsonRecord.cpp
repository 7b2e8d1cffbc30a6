#include "data/JsonRecord.h"

#include <cmath>

#include "engine/core/Format.h"

std::string JsonRecord::Dump(const Json& json) {
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<JsonRecord::Json> JsonRecord::ParseText(std::string_view text, std::string& error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& failure) {
        error = "not valid JSON (at byte " + std::to_string(failure.byte) + ")";
        return std::nullopt;
    }
}

JsonRecord::Json JsonRecord::WriteFloat(double value, bool single) {
    if (!std::isfinite(value)) return nullptr;
    // A float is written in its own shortest text (0.1, not 0.100000001490116).
    if (single) return std::stod(engine::core::Format::Text(static_cast<float>(value)));
    return value;
}

void JsonRecord::Fail(const std::string& path, std::string_view expected) {
    throw Mismatch((path.empty() ? std::string("the value") : "'" + path + "'") + " should be " +
                   std::string(expected));
}

std::string JsonRecord::Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}
