// Each of the shop's guns, as a level gives it to the character, against each level, by
// arithmetic: what the gun deals in body
// shots alone (magazine and the 2.5 s reload included, the shots past a zombie's health
// wasted) against the time the level gives. Head shots, grenades and barrels are the
// player's margin; a gun that fails here leaves a level to luck.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "ContentTestKit.h"
#include "gameplay/GunRack.h"
#include "gameplay/Playercontrol.h"
#include "platform/engine/Log.h"
#include "scenes/NodeParser.h"
#include "state/StaticVariables.h"

namespace zs::test {
namespace {

struct Gun {
    int id = 0;
    int damage = 0;  // one body hit
    int magazine = 1;
    double sendRate = 0.1;  // s between shots
    bool sniper = false;
    int fieldOfView = 60, scope = 0;
};

// Between two waves: the level waits 1.5 s for its hint, then 2 s to start the next.
constexpr double kWaveGap = 3.5;

std::string GunName(int n) { return GunRack::TemplateName(n); }

Gun GunOf(const ContentCatalog& catalog, int id) {
    Gun g{.id = id};
    ContentErrors errors;
    auto node = NodeParser(catalog.templates(), errors).ExpandTemplate(GunName(id));
    const ComponentSpec* wm = node ? node->FindComponent("WeaponManger") : nullptr;
    if (!wm) return g;
    auto field = [](const ComponentSpec& c, const char* name) -> const nlohmann::json* {
        auto it = c.fields.find(name);
        return it == c.fields.end() ? nullptr : &it->second.value;
    };
    // The level makes it the character's body-hit damage.
    if (const auto* d = field(*wm, "Damage")) g.damage = d->get<int>();
    if (const auto* v = field(*wm, "MagazineSize")) g.magazine = v->get<int>();
    if (const auto* v = field(*wm, "sendRate")) g.sendRate = v->get<double>();
    if (const auto* v = field(*wm, "Is_Sniper")) g.sniper = v->get<bool>();
    if (const auto* v = field(*wm, "Fieldofviewvalue")) g.fieldOfView = v->get<int>();
    if (const auto* v = field(*wm, "Scopeindexvalue")) g.scope = v->get<int>();
    return g;
}

// Held fire: a magazine's shots one sendRate apart, then the reload (the shot after it
// goes at once when the reload outlasts the fire interval).
double SecondsPerShot(const Gun& g) {
    return ((g.magazine - 1) * g.sendRate + std::max(g.sendRate, static_cast<double>(Playercontrol::kReloadTime))) /
           g.magazine;
}

double SecondsToKill(const Gun& g, double health) {
    return g.damage <= 0 ? 1e9 : std::ceil(health / g.damage) * SecondsPerShot(g);
}

double GroundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Templates expand once: the checks below ask for each zombie some thousand times.
const ZombieStats& Zombie(const ContentCatalog& catalog, const std::string& name) {
    static std::map<std::string, ZombieStats> known;
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, StatsOf(catalog, name)).first;
    return it->second;
}

// What a level asks of a gun: the zombies to kill and the seconds it gives. Against the
// clock: the target, cycling the map's templates as the spawner does (the first spawn takes
// the second template), in the time limit. Wave by wave: every spawn, in the time the waves
// take to walk up: per wave, its latest spawn's delay and straight walk to the start at
// walking pace, plus the gap before the next wave.
struct LevelAsk {
    std::vector<std::string> zombies;
    double seconds = 0;
};

LevelAsk AskOf(const ContentCatalog& catalog, const LevelPlan& l) {
    LevelAsk ask;
    if (l.type == LevelPlan::kTimeBased) {
        const std::vector<std::string> cycle = TimedZombies(catalog, l.map);
        for (int i = 0; i < l.target && !cycle.empty(); ++i) ask.zombies.push_back(cycle[(i + 1) % cycle.size()]);
        ask.seconds = l.time;
        return ask;
    }
    for (const LevelPlan::Wave& w : l.waves) {
        double last = 0;
        for (const LevelPlan::Spawn& s : w.spawns) {
            ask.zombies.push_back(s.zombie);
            last = std::max(last, s.delay + GroundDistance(s.position, l.start) / Zombie(catalog, s.zombie).walkSpeed);
        }
        ask.seconds += last + kWaveGap;
    }
    return ask;
}

double BodyShotSeconds(const ContentCatalog& catalog, const Gun& g, const LevelAsk& ask) {
    double t = 0;
    for (const std::string& z : ask.zombies) t += SecondsToKill(g, Zombie(catalog, z).health);
    return t;
}

class GunContent : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        levels = AllLevels(catalog, errors);
        ASSERT_TRUE(errors.empty());
        ASSERT_EQ(levels.size(), 20u);
        for (int n = 1; n <= StaticVariables::kGunCount; ++n) guns.push_back(GunOf(catalog, n));
    }
    ContentErrors errors;
    ContentCatalog catalog{ShippedContent(), errors};
    std::vector<LevelPlan> levels;
    std::vector<Gun> guns;
};

TEST_F(GunContent, EveryGunClearsEveryLevelInBodyShots) {
    for (const Gun& g : guns) {
        ASSERT_GT(g.damage, 0) << GunName(g.id) << " has no damage";
        for (const LevelPlan& l : levels) {
            const LevelAsk ask = AskOf(catalog, l);
            ASSERT_FALSE(ask.zombies.empty()) << "level " << l.number;
            const double need = BodyShotSeconds(catalog, g, ask);
            EXPECT_LE(need, ask.seconds) << GunName(g.id) << " (" << g.damage << " a hit, " << g.magazine
                                         << " rounds, " << g.sendRate << " s) needs " << need << " s of fire for level "
                                         << l.number << "'s " << ask.zombies.size() << " zombies, which give "
                                         << ask.seconds << " s";
        }
    }
}

// The check above catches a gun too weak for the last levels, whichever of its numbers
// falls short.
TEST_F(GunContent, AWeakGunFallsShortOfTheLastLevel) {
    const LevelAsk ask = AskOf(catalog, levels.back());
    const Gun first = guns.front();
    struct Case {
        const char* what;
        Gun gun;
    };
    const Case kWeak[] = {
        {"a tenth of the damage", Gun{.damage = first.damage / 10, .magazine = first.magazine, .sendRate = first.sendRate}},
        {"a quarter of the fire rate", Gun{.damage = first.damage, .magazine = first.magazine, .sendRate = first.sendRate * 4}},
        {"two rounds a magazine", Gun{.damage = first.damage, .magazine = 2, .sendRate = first.sendRate}},
    };
    EXPECT_LE(BodyShotSeconds(catalog, first, ask), ask.seconds);
    for (const Case& c : kWeak) EXPECT_GT(BodyShotSeconds(catalog, c.gun, ask), ask.seconds) << c.what;
}

// Snipers and automatic rifles, no two guns alike (the gun a level gives is told by its
// numbers), each sniper with a scope the screens have.
TEST_F(GunContent, GunsAreDistinctAndSnipersHaveTheirScopes) {
    ContentErrors e;
    SceneDocument doc = catalog.Compose(*catalog.Find(std::string(StaticVariables::kOfficeScene)), e);
    std::size_t scopes = 0;
    for (const auto& r : doc.roots)
        if (r->name == "LevelScreens")
            if (const ComponentSpec* ui = r->FindComponent("UIcontrol")) scopes = ui->fields.at("Allsniperscopes").value.size();
    ASSERT_GT(scopes, 0u);
    std::set<std::tuple<int, int, double, bool, int>> seen;
    std::set<int> sniperScopes;
    int snipers = 0;
    for (const Gun& g : guns) {
        SCOPED_TRACE(GunName(g.id));
        EXPECT_TRUE(seen.insert({g.damage, g.magazine, g.sendRate, g.sniper, g.fieldOfView}).second) << "the same gun as another";
        if (!g.sniper) {
            EXPECT_EQ(g.fieldOfView, 60) << "only a scope narrows the view";
            continue;
        }
        ++snipers;
        EXPECT_LT(g.fieldOfView, 40) << "a scope closer than the aim view";
        EXPECT_GE(g.scope, 0);
        EXPECT_LT(g.scope, static_cast<int>(scopes)) << "no such scope on the screens";
        EXPECT_TRUE(sniperScopes.insert(g.scope).second) << "a scope another sniper has";
    }
    EXPECT_GE(snipers, 2);
    EXPECT_LT(snipers, StaticVariables::kGunCount / 2);
}

}  // namespace
}  // namespace zs::test
