#pragma once
// The verdict of applying one remote document: read in full, or where the reading
// stopped and why ("step 9: AdIn/pages has 10 entries; there are 9 actions"). The trace
// hands each applied step to the linter as it happens.

#include <functional>
#include <string>

#include <pugixml.hpp>

struct ConfigReading {
    bool complete = false;
    int step = 0;           ///< the step that stopped the reading (0: none)
    std::string element;    ///< "AdIn"
    std::string attribute;  ///< "pages"; empty when the element itself is at fault
    std::string why;        ///< "has 10 entries; there are 9 actions"

    /// "step 9: AdIn/pages has 10 entries; there are 9 actions", or "read in full".
    std::string Describe() const;
};

/// (step, what it did with which values)
using ConfigTrace = std::function<void(int step, const std::string& text)>;

/// Parses a remote document's text. pugixml never expands DOCTYPE entities (no entity
/// bombs, no external entities): only the predefined ones and character references.
pugi::xml_parse_result ParseRemoteDocument(pugi::xml_document& doc, const std::string& text);
