#pragma once
// The services' data from content/services/services.json: the reminder texts and the
// store's web address for app pages. A bad file or field logs one line naming the file and
// the field, and keeps the built-in value of that field.

#include <string>
#include <vector>

struct ServicesContent {
    std::string storeWebAddress;             ///< scheme and host, e.g. "https://play.google.com"
    std::vector<std::string> reminderTexts;

    static const ServicesContent& Get();
    static ServicesContent Load(const std::string& path);
};
