#pragma once
// The level funnel: one event per level start, completion and failure, named after how
// often the level was completed or failed before on this device.
//
// "LCCount" and "LFCount" hold one digit per level (position n - 1 for level n, 25 of them),
// saturating at 2. A stored string that is short or holds other characters (a hand-edited
// or damaged store) reads "0" at a missing or bad position and is written back well formed.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/prefs/PrefProperty.h"

class FirebaseAnalytics_HJ : public zs::Component {
    ZS_COMPONENT(FirebaseAnalytics_HJ)
public:
    static zs::Ref<FirebaseAnalytics_HJ> _instance;
    static int _iStartFrom;

    static constexpr int kPositions = 25;
    static constexpr zs::PrefProperty<std::string> _sLCCount{"LCCount", "0000000000000000000000000"};
    static constexpr zs::PrefProperty<std::string> _sLFCount{"LFCount", "0000000000000000000000000"};

    void OnEnable() override;
    void OnDisable() override;

    void Call_IngameStartAnalytics(int _val);
    void Call_LCAnalytics(int _val);
    void Call_LFAnalytics(int _val);

    /// The count digit of level n (1-based) in a count string; '0' outside it or where the
    /// character there is not a digit.
    static char CountOf(std::string_view counts, int n);
    /// `counts` as 25 digits: what is missing or not a digit becomes '0', what is past 25 goes.
    static std::string WellFormed(std::string_view counts);

private:
    void CountOutcome(const zs::PrefProperty<std::string>& counts, const char* storedLine, int n,
                      const char* first, const char* second, const char* more);
};
