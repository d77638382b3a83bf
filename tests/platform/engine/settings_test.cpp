// The settings store: typed keys, the text file, atomic saves, damaged files and the folder lock.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_file.h"
#include "engine/settings_store.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using TempDir = testsupport::TempFolder;
using engine::SettingsFile;
using engine::SettingsStore;

namespace {

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(SettingsStore, AbsentKeysReadZeroAndEachKeyKeepsItsType) {
    SettingsStore s;
    EXPECT_EQ(s.getInt("cash"), 0);
    EXPECT_EQ(s.getFloat("music"), 0.0f);
    EXPECT_FALSE(s.hasKey("cash"));
    s.setInt("cash", 1500);
    s.setFloat("music", 0.25f);
    EXPECT_TRUE(s.hasKey("cash"));
    EXPECT_EQ(s.getInt("cash"), 1500);
    EXPECT_EQ(s.getFloat("music"), 0.25f);
    EXPECT_EQ(s.getFloat("cash"), 0.0f) << "an integer key read as a float reads like an absent one";
    EXPECT_TRUE(s.dirty());
    s.markSaved();
    s.setInt("cash", 1500);
    EXPECT_FALSE(s.dirty()) << "writing the same value changes nothing";
}

TEST(SettingsFile, RoundTripsEveryValueExactly) {
    TempDir dir;
    SettingsStore s;
    s.setInt("levelno", 30);
    s.setInt("rateuscount", -1);
    s.setInt("cash", 2147483647);
    s.setFloat("sound", 0.1f);
    s.setFloat("music", 0.0f);
    s.setFloat("tiny", 1.17549435e-38f);
    s.setInt("odd key%with spaces", 7);
    SettingsFile file(dir.path());
    ASSERT_TRUE(file.save(s));
    EXPECT_FALSE(s.dirty());
    SettingsStore back;
    file.load(back);
    EXPECT_EQ(back.values(), s.values());
    // Readable by a person.
    std::ifstream in(file.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("int levelno 30\n"), std::string::npos);
    EXPECT_NE(text.find("float sound 0.1\n"), std::string::npos);
}

TEST(SettingsFile, DamagedFilesAreMovedAsideAndTheBackupIsUsed) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> damaged = {
        {"garbage", "\x01\x02 not a settings file"},
        {"cut off before the end line", "busgame-settings 1\nint cash 500\n"},
        {"count does not match", "busgame-settings 1\nint cash 500\nend 2\n"},
        {"bad number", "busgame-settings 1\nint cash 5x0\nend 1\n"},
        {"out of range", "busgame-settings 1\nint cash 99999999999\nend 1\n"},
        {"unknown type", "busgame-settings 1\ntext cash 500\nend 1\n"},
        {"duplicate key", "busgame-settings 1\nint cash 1\nint cash 2\nend 2\n"},
        {"empty", ""},
    };
    for (const Case& c : damaged) {
        TempDir dir;
        SettingsFile file(dir.path());
        SettingsStore good;
        good.setInt("cash", 1000);
        file.save(good);
        good.setInt("cash", 2000);
        file.save(good);  // the backup now holds 1000
        write(file.path(), c.text);

        engine::LogCapture log;
        SettingsStore loaded;
        file.load(loaded);
        EXPECT_EQ(loaded.getInt("cash"), 1000) << c.what;
        ASSERT_EQ(log.lines().size(), 2u) << c.what;
        EXPECT_EQ(log.lines()[0].rfind("settings: settings.txt could not be read; kept as settings.txt.damaged-", 0), 0u)
            << c.what;
        EXPECT_EQ(log.lines()[1], "settings: restored from the backup settings.txt.bak");
        // The damaged text is kept, word for word.
        const auto names = namesIn(dir.path());
        auto damagedName = std::find_if(names.begin(), names.end(),
                                        [](auto& n) { return n.find(".damaged-") != std::string::npos; });
        ASSERT_NE(damagedName, names.end());
        std::ifstream in(dir.path() / *damagedName, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), c.text);
    }
}

TEST(SettingsFile, NoUsableFileStartsEmptyAndNeverOverwritesAnEarlierDamagedFile) {
    TempDir dir;
    SettingsFile file(dir.path());
    for (int round = 0; round < 3; ++round) {
        write(file.path(), "broken " + std::to_string(round));
        SettingsStore s;
        s.setInt("cash", 5);
        file.load(s);
        EXPECT_TRUE(s.values().empty());
    }
    int damaged = 0;
    for (auto& n : namesIn(dir.path())) damaged += n.find(".damaged-") != std::string::npos;
    EXPECT_EQ(damaged, 3);
    SettingsStore fresh;
    file.load(fresh);  // no file at all: nothing to report
    EXPECT_TRUE(fresh.values().empty());
}

TEST(SettingsFile, AKilledWriterLeavesTheOldOrTheNewValues) {
    TempDir dir;
    SettingsFile file(dir.path());
    // Every saved version is self-consistent: all keys hold the same generation number.
    auto version = [](int generation) {
        SettingsStore s;
        for (int k = 0; k < 40; ++k) s.setInt("key" + std::to_string(k), generation);
        s.setFloat("music", static_cast<float>(generation) / 1000.0f);
        return s;
    };
    SettingsStore first = version(0);
    ASSERT_TRUE(file.save(first));

    std::mt19937 rng(12345);
    for (int attempt = 0; attempt < 60; ++attempt) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogToStderr(false);
            for (int generation = 1;; ++generation) {
                SettingsStore s = version(generation);
                file.save(s);
            }
        }
        usleep(200 + rng() % 3000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        engine::LogCapture log;
        SettingsStore loaded;
        file.load(loaded);
        EXPECT_TRUE(log.lines().empty()) << "attempt " << attempt << ": " << log.lines().front();
        const int generation = loaded.getInt("key0");
        for (int k = 0; k < 40; ++k) ASSERT_EQ(loaded.getInt("key" + std::to_string(k)), generation);
        EXPECT_EQ(loaded.getFloat("music"), static_cast<float>(generation) / 1000.0f);
    }
}

TEST(SettingsFile, EngineSavesAtTheEndOfAFrameThatChangedIt) {
    TempDir dir;
    SettingsFile file(dir.path());
    engine::Engine engine;
    engine.setSettingsFile(&file);
    engine.setSceneTable({[](engine::SceneObject&) {}});
    engine.loadScene(0);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(fs::exists(file.path())) << "nothing changed, nothing written";
    engine.settings().setInt("cash", 500);
    engine.runFrame(1.0 / 60);
    SettingsStore onDisk;
    file.load(onDisk);
    EXPECT_EQ(onDisk.getInt("cash"), 500);
}

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    engine::DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.acquire(dir.path() / "data", error)) << error;
    EXPECT_FALSE(second.acquire(dir.path() / "data", error));
    EXPECT_NE(error.find("another busgame is already running"), std::string::npos) << error;
    first.release();
    EXPECT_TRUE(second.acquire(dir.path() / "data", error)) << error;
}
