#pragma once
// The driver's "bot" command: the autoplay bot plays a level, or a run of levels, to the
// outcome screen, through touches only, and the reply carries each level's result.
//   {"cmd":"bot"}                          the selected level, from where it stands
//   {"cmd":"bot","level":1,"to":20}        levels 1 to 20 in turn ("NEXT" between them)

namespace zs {

class Driver;

class DriverBotCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
