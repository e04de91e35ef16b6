// The store on a data folder the player may not write or read, and two copies of the game
// on one folder. Permission bits do not stop root, so the store under test runs in a child
// process that gives up root first (as "nobody"); as another user it just runs there.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace zs::test {
namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child without root and returns what it wrote to its result.
std::string AsPlayer(const std::function<void(std::string& result)>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) result = "cannot drop root";
        else body(result);
        (void)!::write(pipeFds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

std::string Describe(const SqlitePrefsStore& s, const char* key) {
    const PrefValue* v = s.Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return std::string(key) + "=" + (i ? std::to_string(*i) : "none");
}

class PrefsAccess : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        SqlitePrefsStore store(dir_.File());
        store.Set("TotalCoins", 4200);
        store.Set("UnlockedLevels", 7);
    }
    void TearDown() override {
        ::chmod(dir_.Path().c_str(), 0700);
        ::chmod(dir_.File().c_str(), 0600);
        Log::SetEcho(true);
    }
    TempDir dir_;
};

// A read-only folder (or file system): the saved progress is played on, new writes live in
// memory for the run and are reported as not saved, and the file is untouched.
TEST_F(PrefsAccess, ReadOnlyFolderPlaysOnTheSavedProgress) {
    ASSERT_EQ(::chmod(dir_.File().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0555), 0);
    const std::string seen = AsPlayer([&](std::string& r) {
        Log::Drain();
        SqlitePrefsStore store(dir_.File());
        r += Describe(store, "TotalCoins") + " " + Describe(store, "UnlockedLevels");
        r += store.IsReadOnly() ? " read-only" : " writable";
        store.Set("TotalCoins", 4300);
        r += " " + Describe(store, "TotalCoins") + " failures=" + std::to_string(store.WriteFailures());
        for (const std::string& e : DrainErrors()) r += " | " + e;
    });
    EXPECT_EQ(seen.rfind("TotalCoins=4200 UnlockedLevels=7 read-only TotalCoins=4300 failures=1 | ", 0), 0u) << seen;
    EXPECT_NE(seen.find("playing on the saved progress, which will not be saved this run"), std::string::npos) << seen;
    EXPECT_EQ(seen.find(" | ", seen.find(" | ") + 3), std::string::npos) << "one line: " << seen;
    TearDown();
    SqlitePrefsStore store(dir_.File());
    EXPECT_TRUE(SameValue(store.Find("TotalCoins"), 4200));
    EXPECT_EQ(IntegrityCheck(dir_.File()), "ok");
}

// A file the player may not read is not "corrupt": it stays where it is, byte for byte,
// and the game runs from memory saying why.
TEST_F(PrefsAccess, UnreadableFileIsLeftWhereItIs) {
    const std::string before = ReadBytes(dir_.File());
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dir_.File().c_str(), 0000), 0);
    const std::string seen = AsPlayer([&](std::string& r) {
        Log::Drain();
        SqlitePrefsStore store(dir_.File());
        r += Describe(store, "TotalCoins") + (store.IsPersistent() ? " persistent" : " memory");
        r += store.SetAsidePath().empty() ? " kept" : " moved";
        store.Set("TotalCoins", 1);
        r += " failures=" + std::to_string(store.WriteFailures());
        for (const std::string& e : DrainErrors()) r += " | " + e;
    });
    EXPECT_EQ(seen.rfind("TotalCoins=none memory kept failures=1 | ", 0), 0u) << seen;
    EXPECT_NE(seen.find("Permission denied"), std::string::npos) << seen;
    TearDown();
    EXPECT_TRUE(ReadBytes(dir_.File()) == before);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) files += e.path().extension() != ".lock";
    EXPECT_EQ(files, 1u) << "nothing set aside";
}

// A second store on the file (another copy of the game) touches nothing: the first keeps
// writing, the second's writes are reported as not saved.
TEST_F(PrefsAccess, SecondStoreOnTheFileTouchesNothing) {
    SqlitePrefsStore first(dir_.File());
    Log::Drain();
    SqlitePrefsStore second(dir_.File());
    EXPECT_TRUE(second.InUseElsewhere());
    EXPECT_NE(second.InUseMessage().find("in use by another running copy of the game (process " +
                                         std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.InUseMessage();
    EXPECT_EQ(second.Find("TotalCoins"), nullptr);
    second.Set("TotalCoins", 1);
    EXPECT_EQ(second.WriteFailures(), 1u);
    first.Set("TotalCoins", 4201);
    EXPECT_EQ(first.WriteFailures(), 0u);
    EXPECT_EQ(DrainErrors().size(), 1u);
}

}  // namespace
}  // namespace zs::test
