#pragma once
// Helpers shared by the preference store tests.

#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace zs::test {

/// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zs-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File() const { return path_ / "prefs.sqlite3"; }

  private:
    std::filesystem::path path_;
};

/// A store test in a fresh folder, the log kept quiet and read back by the test.
class PrefsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
    }
    void TearDown() override { Log::SetEcho(true); }

    TempDir dir_;
};

/// Error lines logged since the last drain (drops the rest).
inline std::vector<std::string> DrainErrors() {
    std::vector<std::string> errors;
    for (LogLine& line : Log::Drain()) {
        if (line.level == LogLevel::Error) errors.push_back(std::move(line.text));
    }
    return errors;
}

/// Result of PRAGMA integrity_check on a connection of our own ("ok" when sound).
inline std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "cannot run";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Equal values of the same type, a NaN equal to a NaN.
inline bool SameValue(const PrefValue* stored, const PrefValue& expected) {
    if (!stored || stored->index() != expected.index()) return false;
    if (const float* f = std::get_if<float>(stored)) {
        float e = std::get<float>(expected);
        return (std::isnan(*f) && std::isnan(e)) || *f == e;
    }
    return *stored == expected;
}

}  // namespace zs::test
