// A callback list changed from inside its own callbacks: a callback that removes itself (or
// clears the list) finishes with its captures alive; one added runs from the next call on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Listeners.h"

namespace zs::test {
namespace {

TEST(Listeners, ChangedFromInsideACallback) {
    for (const bool clearAll : {false, true}) {
        Listeners<int> list;
        std::string journal;
        int self = 0;
        auto note = std::make_shared<std::string>("first");
        self = list.Add([&, note](int v) {
            if (clearAll) list.Clear();
            else list.Remove(self);
            list.Add([&](int w) { journal += " added" + std::to_string(w); });
            journal += " " + *note + std::to_string(v);  // the capture must still be there
        });
        list.Add([&](int v) { journal += " second" + std::to_string(v); });
        note.reset();
        list.Invoke(1);
        list.Invoke(2);
        EXPECT_EQ(journal, clearAll ? " first1 added2" : " first1 second1 second2 added2") << clearAll;
        EXPECT_EQ(list.count(), clearAll ? 1u : 2u);
    }
}

}  // namespace
}  // namespace zs::test
