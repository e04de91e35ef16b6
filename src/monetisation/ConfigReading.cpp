#include "monetisation/ConfigReading.h"

std::string ConfigReading::Describe() const {
    if (complete) return "read in full";
    std::string where = element;
    if (!attribute.empty()) where += "/" + attribute;
    return "step " + std::to_string(step) + ": " + where + " " + why;
}

pugi::xml_parse_result ParseRemoteDocument(pugi::xml_document& doc, const std::string& text) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    // pugixml keeps what it read before the error; a document that fails is none at all,
    // or a cut-short download would apply its first half.
    if (!result) doc.reset();
    return result;
}
