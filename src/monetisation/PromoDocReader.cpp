/*
 * Works through the document in four numbered steps, passing each finished step to the trace. The
 * first failure ends the reading, with the step, element and attribute recorded in the result.
 * Values go into the record as they are read, so a failure at step 3 leaves the menu advert's
 * fields already changed. Only a reading that reaches the end sets complete.
 */
#include "monetisation/PromoDocReader.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

PromoReading PromoDocReader::Read(pugi::xml_node games, const std::string& packageId, bool landscape, Ad_Configs& c,
                                  const ConfigTrace& trace) {
    PromoReading r;
    auto fail = [&r](int step, std::string element, std::string attribute, std::string why) {
        r.step = step;
        r.element = std::move(element);
        r.attribute = std::move(attribute);
        r.why = std::move(why);
        return r;
    };
    // The trace is optional; calling an empty std::function would throw.
    auto note = [&trace](int step, const std::string& text) {
        if (trace) trace(step, text);
    };
    if (!games) return fail(1, "games", "", "is missing");
    // The package element wins over the orientation's, so one app can have its own adverts while
    // others share the common ones.
    pugi::xml_node node = games.child(packageId.c_str());
    if (node) {
        note(1, fmt::format("games/{}: the element named after the package", packageId));
    } else {
        const char* side = landscape ? "Landscape" : "Portrait";
        zs::Log::Debug(landscape ? "---- Loading landscape Node" : "---- Loading Portrait Node");
        node = games.child(side);
        if (!node) return fail(1, std::string("games/") + side, "", "is missing (and there is no element " + packageId + ")");
        note(1, fmt::format("games/{}: no element {}, the orientation's", side, packageId));
    }
    const pugi::xml_attribute mimg = node.attribute("mimg"), linkto = node.attribute("linkto");
    // Presence is required, but an empty value is accepted: mimg="" passes here and leaves
    // StartMenuAd false.
    if (!mimg) return fail(2, node.name(), "mimg", "is missing");
    if (!linkto) return fail(2, node.name(), "linkto", "is missing");
    c.MenuAdImgLink = mimg.value();
    c.MenuAdLinkTo = linkto.value();
    note(2, fmt::format("MenuAdImgLink '{}', MenuAdLinkTo '{}'", c.MenuAdImgLink, c.MenuAdLinkTo));
    // The exit advert is optional as a whole, yet once Eimg is present a missing Elinkto fails the
    // reading.
    if (const pugi::xml_attribute eimg = node.attribute("Eimg")) {
        const pugi::xml_attribute elinkto = node.attribute("Elinkto");
        if (!elinkto) return fail(3, node.name(), "Elinkto", "is missing (Eimg is there)");
        c.ExitAdImgLink = eimg.value();
        c.ExitAdLinkTo = elinkto.value();
        note(3, fmt::format("ExitAdImgLink '{}', ExitAdLinkTo '{}'", c.ExitAdImgLink, c.ExitAdLinkTo));
    } else {
        note(3, "Eimg absent: no exit advert");
    }
    r.StartMenuAd = !c.MenuAdImgLink.empty();
    r.StartExitAd = !c.ExitAdImgLink.empty();
    r.complete = true;
    note(4, fmt::format("downloads: menu picture {}, exit picture {}", r.StartMenuAd ? "yes" : "no",
                        r.StartExitAd ? "yes" : "no"));
    return r;
}
