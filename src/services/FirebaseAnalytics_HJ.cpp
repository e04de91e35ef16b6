/*
 * Builds the funnel's event names and hands them to FirebaseController, keeping the per-level
 * counts in two preference strings. Call_LCAnalytics and Call_LFAnalytics both go through
 * CountOutcome, which names the event from the count before this outcome and then stores the
 * raised count. Call_IngameStartAnalytics changes no count: it picks its suffix from _iStartFrom
 * or from the failures stored so far.
 */
#include "services/FirebaseAnalytics_HJ.h"

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "services/FirebaseController.h"

zs::Ref<FirebaseAnalytics_HJ> FirebaseAnalytics_HJ::_instance;
int FirebaseAnalytics_HJ::_iStartFrom = 0;

ZS_REFLECT(FirebaseAnalytics_HJ) {
    t.op("Call_IngameStartAnalytics", &FirebaseAnalytics_HJ::Call_IngameStartAnalytics);
    t.op("Call_LCAnalytics", &FirebaseAnalytics_HJ::Call_LCAnalytics);
    t.op("Call_LFAnalytics", &FirebaseAnalytics_HJ::Call_LFAnalytics);
}

void FirebaseAnalytics_HJ::OnEnable() {
    if (!_instance) _instance = this;
}

void FirebaseAnalytics_HJ::OnDisable() {
    if (_instance) _instance.reset();
}

// Takes the size check before indexing, so a short string is never read past its end: in "012",
// level 3 gives '2' and level 4 gives '0'.
char FirebaseAnalytics_HJ::CountOf(std::string_view counts, int n) {
    if (n < 1 || n > kPositions || n > static_cast<int>(counts.size())) return '0';
    const char c = counts[n - 1];
    return c >= '0' && c <= '9' ? c : '0';
}

std::string FirebaseAnalytics_HJ::WellFormed(std::string_view counts) {
    std::string out(kPositions, '0');
    for (int n = 1; n <= kPositions; ++n) out[n - 1] = CountOf(counts, n);
    return out;
}

void FirebaseAnalytics_HJ::Call_IngameStartAnalytics(int n) {
    FirebaseController* gate = FirebaseController::Instance.get();
    if (!gate) return;
    const char* suffix;
    if (_iStartFrom == 1) {
        suffix = "_Start_From_Pause";
    } else {
        // Reads the failure count, not the completion count: a level that was completed but never
        // failed still starts as "_Start".
        const char c = CountOf(_sLFCount.View(), n);
        suffix = c == '0' ? "_Start" : c == '1' ? "_Start_From_LF" : "_Start_From_LFMultipleTimes";
    }
    gate->LogFirebaseEvent("Lvl_" + std::to_string(n) + suffix, "", "");
}

// Without a gate nothing is sent and the count stays put; with a gate that is not ready yet the
// event is dropped but the count still rises. Example: with '1' stored for level 3, a failure
// sends "Lvl_3_LF_2ndTime" and stores '2'.
void FirebaseAnalytics_HJ::CountOutcome(const zs::PrefProperty<std::string>& counts,
                                        const char* storedLine, int n, const char* first,
                                        const char* second, const char* more) {
    FirebaseController* gate = FirebaseController::Instance.get();
    if (!gate) return;
    std::string s = WellFormed(counts.View());
    const char c = CountOf(s, n);
    gate->LogFirebaseEvent("Lvl_" + std::to_string(n) + (c == '0' ? first : c == '1' ? second : more),
                           "", "");
    if (n < 1 || n > kPositions) return;  // no position to count in
    const int value = c - '0';
    // Digits from 2 up stay as they are, so one character per level is enough; '2' already selects
    // the last suffix.
    s[n - 1] = static_cast<char>('0' + (value < 2 ? value + 1 : value));
    counts = s;
    zs::Log::Debug(std::string(storedLine) + s);
}

void FirebaseAnalytics_HJ::Call_LCAnalytics(int n) {
    CountOutcome(_sLCCount, "<color=cyan> ---- Stored LCCount = </color>", n, "_LC", "_LC_2ndTime",
                 "_LC_MultipleTimes");
}

void FirebaseAnalytics_HJ::Call_LFAnalytics(int n) {
    CountOutcome(_sLFCount, "<color=cyan> ---- Stored LFCount = </color>", n, "_LF", "_LF_2ndTime",
                 "_LF_MultipleTimes");
}
