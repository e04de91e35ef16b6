#pragma once
// The config linter for the people who edit the remote documents: runs the game's own
// reader over a file, prints each step it applies with the values it takes and, where the
// reading would stop, the step, element, attribute and why. Nothing is downloaded.
//
//   zs_headless --lint-config allcomman.xml     exit 0: read in full, 1: not
//   zs_headless --lint-promo PromotionXmls/Action.xml

#include <iosfwd>
#include <string>

namespace zs {

class ConfigLinter {
public:
    static int LintCommon(const std::string& path, std::ostream& out);
    static int LintPromo(const std::string& path, std::ostream& out);
};

}  // namespace zs
