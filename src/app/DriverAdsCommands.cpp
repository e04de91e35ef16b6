/*
 * Lets a script steer the simulated ad network and read back its condition with a single "ads"
 * command. Register adds it to the driver; at run time it finds the simulated network, passes the
 * arguments to Steer, and replies with State. Since State is read after the changes, the reply
 * shows their result, and a request without arguments just reports. Settings live in the network
 * rather than here, so they carry over from one request to the next.
 */
#include "app/DriverAdsCommands.h"

#include "app/Driver.h"
#include "platform/ads/Ads.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace zs {
namespace {

using namespace zs::ads;

// The one list of formats for both parsing and reporting: a format missing here could be neither
// named in a request nor seen in the reply.
constexpr SimFormat kFormats[] = {SimFormat::Interstitial, SimFormat::Rewarded, SimFormat::Banner, SimFormat::AppOpen};

const char* FillName(SimFill f) { return f == SimFill::Fill ? "fill" : f == SimFill::NoFill ? "noFill" : "error"; }

// Matches against SimFormatName, the same names State writes, so a format read from a reply can be
// sent back. There is no return after Fail, so this relies on Fail not returning.
SimFormat ParseFormat(const AutomationArgs& a) {
    const std::string f = a.String("format");
    for (SimFormat x : kFormats)
        if (f == SimFormatName(x)) return x;
    a.Fail("format", "\"interstitial\", \"rewarded\", \"banner\" or \"appOpen\"");
}

// Applies the arguments in a fixed order, whatever their order in the JSON: format settings,
// shared settings, app state, then the action. One request can thus set "rewardFirst" and close
// the advert under that setting.
void Steer(SimulatedAdNetwork& net, const AutomationArgs& a) {
    SimSettings& s = net.settings();
    // These four are kept separately for each format, so giving any of them makes "format"
    // necessary. {"format":"banner","latency":2} changes the banner alone.
    const bool perFormat = a.Has("fill") || a.Has("errorCode") || a.Has("latency") || a.Has("failToShow");
    if (perFormat) {
        SimFormatSettings& f = s.of(ParseFormat(a));
        if (a.Has("fill")) {
            const std::string v = a.String("fill");
            if (v == "fill") f.fill = SimFill::Fill;
            else if (v == "noFill") f.fill = SimFill::NoFill;
            else if (v == "error") f.fill = SimFill::Error;
            else a.Fail("fill", "\"fill\", \"noFill\" or \"error\"");
        }
        // Each argument is applied only when present, so setting a latency leaves the error code
        // and fill as they were.
        if (a.Has("errorCode")) f.errorCode = static_cast<int>(a.Int("errorCode", 0, 1000));
        if (a.Has("latency")) f.latency = a.Number("latency", 0, 600);
        if (a.Has("failToShow")) f.failToShow = a.Bool("failToShow");
    } else if (a.Has("format") && !a.Has("action")) {
        ParseFormat(a);  // a format alone only checks the name
    }
    if (a.Has("rewardFirst")) s.rewardBeforeClose = a.Bool("rewardFirst");
    if (a.Has("duplicateClose")) s.duplicateClose = a.Bool("duplicateClose");
    if (a.Has("videoSeconds")) s.videoSeconds = a.Number("videoSeconds", 0, 600);
    if (a.Has("closeSeconds")) s.closeButtonSeconds = a.Number("closeSeconds", 0, 600);
    if (a.Has("followReachability")) s.followReachability = a.Bool("followReachability");
    if (a.Has("answerFromThread")) s.answerFromThread = a.Bool("answerFromThread");
    if (a.Has("viewer")) {
        const std::string v = a.String("viewer");
        if (v == "watch") s.viewer = SimSettings::Viewer::Watch;
        else if (v == "hold") s.viewer = SimSettings::Viewer::Hold;
        else a.Fail("viewer", "\"watch\" or \"hold\"");
    }
    // Comes after the settings, so whatever the network does on the change of state already
    // follows them.
    if (a.Has("appState")) {
        const std::string v = a.String("appState");
        if (v == "foreground") net.NotifyAppState(AppState::Foreground);
        else if (v == "background") net.NotifyAppState(AppState::Background);
        else a.Fail("appState", "\"foreground\" or \"background\"");
    }
    if (a.Has("action")) {
        const std::string v = a.String("action");
        std::string why;
        // The network can refuse an action and says why in `why`; the refusal becomes an error
        // reply such as "tap: " followed by that reason, instead of a state report.
        bool ok = false;
        if (v == "watch") ok = net.Watch(why);
        else if (v == "close") ok = net.CloseEarly(why);
        else if (v == "tap") ok = net.Tap(why);
        else a.Fail("action", "\"watch\", \"close\" or \"tap\"");
        if (!ok) a.Fail(v + ": " + why);
    }
}

// Uses the argument names of the command as keys where it can, so a script can compare what it set
// with what it reads.
nlohmann::json State(const SimulatedAdNetwork& net) {
    const SimSettings& s = net.settings();
    nlohmann::json formats = nlohmann::json::object();
    for (SimFormat f : kFormats) {
        const SimFormatSettings& x = s.of(f);
        // The load and shot counts are arrays indexed by the enum's value, so the SimFormat values
        // must stay within their size.
        formats[SimFormatName(f)] = {{"fill", FillName(x.fill)}, {"errorCode", x.errorCode}, {"latency", x.latency},
                                     {"failToShow", x.failToShow}, {"loads", net.counts().loads[static_cast<int>(f)]},
                                     {"shows", net.counts().shows[static_cast<int>(f)]}};
    }
    nlohmann::json ads = nlohmann::json::array();
    for (const auto& ad : net.Ads())
        ads.push_back({{"id", ad.id}, {"format", SimFormatName(ad.format)}, {"unitId", ad.unitId},
                       {"state", SimAdStateName(ad.state)}, {"visible", ad.visible}});
    // Stays null when no advert is on screen, so the "showing" key is present in every reply and a
    // script need not test for it.
    nlohmann::json showing = nullptr;
    if (const auto& sh = net.showing())
        showing = {{"id", sh->id}, {"format", SimFormatName(sh->format)}, {"secondsLeft", net.secondsLeft()}};
    return {{"initialized", net.initialized()},
            {"viewer", s.viewer == SimSettings::Viewer::Watch ? "watch" : "hold"},
            {"rewardFirst", s.rewardBeforeClose},
            {"duplicateClose", s.duplicateClose},
            {"videoSeconds", s.videoSeconds},
            {"closeSeconds", s.closeButtonSeconds},
            {"followReachability", s.followReachability},
            {"answerFromThread", s.answerFromThread},
            {"formats", formats},
            {"ads", ads},
            {"showing", showing},
            {"banner", net.bannerVisible()},
            {"rewards", net.counts().rewards},
            {"taps", net.counts().taps}};
}

}  // namespace

void DriverAdsCommands::Register(Driver& d) {
    // Steer reads exactly the names in this list. Driver::CheckArgs rejects the rest, so a new
    // argument has to be added both here and there.
    d.Add({"ads",
           "the simulated ad network: what is loaded and showing; set fill, latency, errors, failure to show, "
           "event order and viewer; watch, close or tap the advert; foreground or background the app",
           {"format", "fill", "errorCode", "latency", "failToShow", "rewardFirst", "duplicateClose", "videoSeconds",
            "closeSeconds", "followReachability", "answerFromThread", "viewer", "appState", "action"},
           [](const AutomationArgs& a) {
               SimulatedAdNetwork* net = Ads::Simulated();
               // Checked at each call rather than at registration, so the command is listed in
               // every run and explains itself where the network is not simulated.
               if (!net) a.Fail("no simulated ad network in this run");
               Steer(*net, a);
               return State(*net);
           }});
}

}  // namespace zs
