/*
 * Turns a table name into a resource name and the resource's text into the list of rows that Load
 * converts. Each failure sets an error that starts with the resource name.
 */
#include "data/XlsxJsonStructureLoader.h"

#include "engine/core/Resources.h"

std::string XlsxJsonStructureLoader::ResourceName(std::string_view fileName) {
    return "Jsons\\" + std::string(fileName);
}

std::optional<JsonRecord::Json> XlsxJsonStructureLoader::LoadData(const std::string& resource, std::string& error) {
    const std::optional<std::string> text = engine::core::Resources::LoadText(resource);
    if (!text) {
        error = resource + ": was not found";
        return std::nullopt;
    }
    std::string parseError;
    std::optional<JsonRecord::Json> json = JsonRecord::ParseText(*text, parseError);
    if (!json) {
        error = resource + ": is not JSON (" + parseError + ")";
        return std::nullopt;
    }
    // Checked before the search below, since only an object has named members.
    if (!json->is_object()) {
        error = resource + ": should be an object with a \"data\" list";
        return std::nullopt;
    }
    const auto data = json->find("data");
    if (data == json->end() || !data->is_array()) {
        error = resource + ": 'data' should be a list of rows";
        return std::nullopt;
    }
    // Moves the list out of the parsed document, which is about to go, instead of copying every
    // row.
    return std::move(*data);
}
