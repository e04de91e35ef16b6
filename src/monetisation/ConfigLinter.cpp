/*
 * Checks a common or promotion document from a file by running the game's own reader over it and
 * printing what each step did. Both checks open the file, apply it to a fresh record made from the
 * shipped asset, and end in Verdict(), whose result is 0 for a document read in full and 1
 * otherwise. The record is then thrown away.
 */
#include "monetisation/ConfigLinter.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "monetisation/Ad_Configs.h"
#include "monetisation/CommonDocReader.h"
#include "monetisation/PromoDocReader.h"
#include "monetisation/RemoteSettings.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

bool ReadFile(const std::string& path, std::string& text, std::ostream& out) {
    // Binary mode keeps line ends unconverted, so the byte offset of a parse error fits the file
    // on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out << path << ": cannot be read\n";
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The game's log lines do not belong in the verdict: they are kept out while it runs.
struct QuietLog {
    QuietLog() { Log::SetEcho(false); }
    ~QuietLog() {
        // Drain before switching the echo back on, and keep that order. The echo ends up on
        // whatever it was before, so these guards must not be nested.
        Log::Drain();
        Log::SetEcho(true);
    }
};

int Verdict(const std::string& path, const ConfigReading& r, std::ostream& out) {
    if (r.complete) {
        out << path << ": read in full\n";
        return 0;
    }
    out << path << ": the reading stops at " << r.Describe() << '\n';
    return 1;
}

// Reads and parses the file, reporting what fails; the reading then meets an empty document.
bool Open(const std::string& path, pugi::xml_document& doc, std::ostream& out) {
    std::string text;
    if (!ReadFile(path, text, out)) return false;
    const pugi::xml_parse_result parsed = ParseRemoteDocument(doc, text);
    // Malformed XML still returns true; only an unreadable file gives false. The output then shows
    // both the parse error and the step at which the reading stops.
    if (!parsed) out << path << ": not well-formed XML at byte " << parsed.offset << ": " << parsed.description() << '\n';
    return true;
}

ConfigTrace Printer(std::ostream& out) {
    // The stream is held by reference, so the trace must not outlive it.
    return [&out](int step, const std::string& line) { out << "step " << step << ": " << line << '\n'; };
}

}  // namespace

int ConfigLinter::LintCommon(const std::string& path, std::ostream& out) {
    // Declared first and therefore destroyed last: the log stays quiet until the document and the
    // record are gone.
    QuietLog quiet;
    pugi::xml_document doc;
    if (!Open(path, doc, out)) return 1;
    Ad_Configs c = Ad_Configs::FromAsset();
    CommonReadHooks hooks;
    // The other hooks stay empty, so a check changes no game state through them.
    hooks.Trace = Printer(out);
    return Verdict(path, CommonDocReader::Read(doc.child("GameData"), c, hooks), out);
}

int ConfigLinter::LintPromo(const std::string& path, std::ostream& out) {
    QuietLog quiet;
    pugi::xml_document doc;
    if (!Open(path, doc, out)) return 1;
    Ad_Configs c = Ad_Configs::FromAsset();
    const RemoteSettings& settings = RemoteSettings::Get();
    const std::string& package = AppIdentity::Get().packageId;
    out << "package " << package << ", " << (settings.b_IslandScape ? "landscape" : "portrait") << '\n';
    // The outcome depends on this app's package id and orientation, which is why both are printed
    // first.
    return Verdict(path, PromoDocReader::Read(doc.child("games"), package, settings.b_IslandScape, c, Printer(out)), out);
}

}  // namespace zs
