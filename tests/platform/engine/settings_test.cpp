// The settings store: typed keys, the text file, atomic saves on the background writer, damaged
// and foreign files in the data folder, failing saves, and the folder lock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_file.h"
#include "engine/settings_schema.h"
#include "engine/settings_store.h"
#include "engine/settings_writer.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace fs = std::filesystem;
using TempDir = testsupport::TempFolder;
using engine::SettingsFile;
using engine::SettingsStore;

namespace {
// Keys shaped like a game's, declared here since the platform knows none.
constexpr engine::IntKey cash{"cash", 0, 0, INT_MAX};
// The last two numbers are the range a loaded value must lie in: a stored 9999 is reported below
// as outside 1..30. The number before them is not what a plain store returns for an absent key, as
// music shows: it has 1.0 here, yet an empty store reads 0.
constexpr engine::IntKey levelno{"levelno", 1, 1, 30};
constexpr engine::IntKey unlocklevelno{"unlocklevelno", 1, 1, 30};
constexpr engine::IntKey vehicle{"vehicle", 0, 0, 4};
constexpr engine::FloatKey sound{"sound", 1.0f, 0.0f, 1.0f};
constexpr engine::FloatKey music{"music", 1.0f, 0.0f, 1.0f};

// Type and range checks at load need these declarations, so tests about them pass schema() to
// SettingsFile, while the others give just the folder. Two loops are needed because a braced list
// holds a single type, and IntKey and FloatKey are different types.
engine::SettingsSchema schema() {
    engine::SettingsSchema s;
    for (auto& k : {cash, levelno, unlocklevelno, vehicle}) s.declare(k);
    for (auto& k : {sound, music}) s.declare(k);
    return s;
}

// Retries come fast in tests; the game waits a second and more.
constexpr engine::SaveRetry kQuickRetry{std::chrono::milliseconds(1), std::chrono::milliseconds(4)};

// Binary mode keeps bytes such as \r\n as given. The stream is a temporary that closes at the end
// of the statement, so the text is in the file before the caller's next line loads it.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
using testsupport::readText;

// A directory iterator gives names in no set order, so they are sorted to make results repeatable.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<std::string> damagedIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& n : namesIn(dir))
        if (n.find(".damaged-") != std::string::npos) out.push_back(n);
    return out;
}

// Each expected line is a piece of the line at the same place.
void expectLines(const std::vector<std::string>& lines, const std::vector<std::string>& pieces, const char* when) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    // The count is checked without stopping, and the loop below runs to the shorter of the two
    // lists. A missing or extra line is thus reported together with the whole log, and no index
    // runs past an end.
    EXPECT_EQ(lines.size(), pieces.size()) << when << ", the lines:" << all;
    for (size_t i = 0; i < std::min(lines.size(), pieces.size()); ++i)
        EXPECT_NE(lines[i].find(pieces[i]), std::string::npos) << when << ": '" << lines[i] << "' lacks '" << pieces[i] << "'";
}

// Saves cash 1000 then 2000: the backup holds 1000, the file 2000.
void plantTwoSaves(const fs::path& dir) {
    // Two separate saves are needed: the second one turns the file of the first into the backup.
    // Setting 2000 before a single save would leave no backup holding 1000.
    SettingsFile file(dir);
    SettingsStore s;
    s.set(cash, 1000);
    file.save(s);
    s.set(cash, 2000);
    file.save(s);
}
// The smallest complete file: a header, one typed value and an end line with the number of value
// lines. The count is what exposes a file that lost lines, so text edited here must keep it in
// step.
const std::string kGoodText = "busgame-settings 1\nint cash 777\nend 1\n";
}  // namespace

TEST(SettingsStore, AbsentKeysReadZeroAndEachKeyKeepsItsType) {
    SettingsStore s;
    EXPECT_EQ(s.get(cash), 0);
    EXPECT_EQ(s.get(music), 0.0f);
    EXPECT_FALSE(s.has(cash));
    s.set(cash, 1500);
    s.set(music, 0.25f);
    EXPECT_TRUE(s.has(cash));
    EXPECT_EQ(s.get(cash), 1500);
    EXPECT_EQ(s.get(music), 0.25f);
    // Same name as the integer key but another type. The lookup must not convert 1500 to 1500.0 or
    // throw; it gives the float zero.
    constexpr engine::FloatKey cashAsFloat{"cash"};
    EXPECT_EQ(s.get(cashAsFloat), 0.0f) << "a value of the other type reads like an absent one";
    EXPECT_TRUE(s.dirty());
    // The flag has to be cleared first, since the earlier sets left it up. Setting 1500 over 1500
    // must then leave it down, or a game that sets the same value every frame would save every
    // frame.
    s.markSaved();
    s.set(cash, 1500);
    EXPECT_FALSE(s.dirty()) << "writing the same value changes nothing";
}

TEST(SettingsFile, RoundTripsEveryValueExactly) {
    TempDir dir;
    SettingsStore s;
    s.set(levelno, 30);
    // This key is not in schema(), and neither are "tiny" and the one with spaces. Undeclared keys
    // must survive a save and a load, with no range applied, so -1 comes back as -1.
    s.set(engine::IntKey{"rateuscount"}, -1);
    s.set(cash, 2147483647);
    // 0.1 has no exact binary form. The file must hold a short decimal that reads back to the very
    // same float, which is why both the text "0.1" and exact equality are checked below.
    s.set(sound, 0.1f);
    s.set(music, 0.0f);
    // The smallest normal float, which a fixed number of decimals would write as zero.
    s.set(engine::FloatKey{"tiny"}, 1.17549435e-38f);
    // Spaces separate the fields of a line, so a key that contains them, or a percent sign, comes
    // back whole only if the writer encodes it and the reader undoes that.
    s.set(engine::IntKey{"odd key%with spaces"}, 7);
    SettingsFile file(dir.path(), schema());
    ASSERT_TRUE(file.save(s));
    EXPECT_FALSE(s.dirty());
    SettingsStore back;
    file.load(back);
    // Comparing the whole maps also catches an extra key or a value that came back as the other
    // type.
    EXPECT_EQ(back.values(), s.values());
    const std::string text = readText(file.path());  // readable by a person
    EXPECT_NE(text.find("int levelno 30\n"), std::string::npos);
    EXPECT_NE(text.find("float sound 0.1\n"), std::string::npos);
}

TEST(SettingsFile, AFileThatCannotBeTrustedAsAWholeIsMovedAsideAndTheBackupIsUsed) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> damaged = {
        {"garbage", "\x01\x02 not a settings file"},
        {"cut off before the end line", "busgame-settings 1\nint cash 500\n"},
        {"count does not match", "busgame-settings 1\nint cash 500\nend 2\n"},
        {"empty", ""},
    };
    for (const Case& c : damaged) {
        TempDir dir;
        plantTwoSaves(dir.path());
        SettingsFile file(dir.path());
        // This replaces the file that held 2000 and leaves the backup alone. The load must
        // therefore give 1000: 2000 is gone, and the 500 in two of the damaged texts must not be
        // taken.
        write(file.path(), c.text);

        engine::LogCapture log;
        SettingsStore loaded{};
        file.load(loaded);
        EXPECT_EQ(loaded.get(cash), 1000) << c.what;
        expectLines(log.lines(), {"settings: settings.txt could not be read (", "settings: restored from the backup settings.txt.bak"},
                    c.what);
        // The damaged text is kept, word for word.
        const auto names = damagedIn(dir.path());
        ASSERT_EQ(names.size(), 1u) << c.what;
        EXPECT_EQ(readText(dir.path() / names[0]), c.text);
    }
}

TEST(SettingsFile, NoUsableFileStartsEmptyAndNeverOverwritesAnEarlierDamagedFile) {
    TempDir dir;
    SettingsFile file(dir.path());
    // Every load moves the broken file aside, so the next round writes a new one under the same
    // name. Three rounds must leave three damaged files, which fails if a later one reuses an
    // earlier name.
    for (int round = 0; round < 3; ++round) {
        write(file.path(), "broken " + std::to_string(round));
        SettingsStore s;
        // A value set before the load shows that loading replaces the store's contents: 5 must be
        // gone even though no file could be read.
        s.set(cash, 5);
        file.load(s);
        EXPECT_TRUE(s.values().empty());
    }
    EXPECT_EQ(damagedIn(dir.path()).size(), 3u);
    SettingsStore fresh;
    engine::LogCapture log;
    file.load(fresh);  // no file at all: nothing to report
    EXPECT_TRUE(fresh.values().empty());
    EXPECT_TRUE(log.lines().empty());
}

// What a game finds in its data folder and what it does with it, run against real files: the
// store loads what it can, reports the rest, keeps every unusable file aside, never reads or
// writes through a link, never blocks, and saves on (or says once that it cannot, and when it can
// again). Cases that only mean something without root's powers run as `nobody`.
TEST(DataFolder, HostileAndDamagedFilesTable) {
    struct Case {
        const char* what;
        bool asNobody = false;
        std::function<void(const fs::path&)> plant{};          // as the player, before the game starts
        SettingsStore::Map loaded{};                         // what the store holds after loading
        std::vector<std::string> loadLog{};                    // pieces of each line logged at load
        std::function<void(const fs::path&)> whileRunning{};   // done behind the running game's back
        std::vector<std::string> saveLog{};                    // pieces of each line logged while saving
        std::function<void(const fs::path&)> repair{};         // puts the folder right again
        std::function<void(const fs::path&)> after{};          // what must hold in the end
        std::function<void(const fs::path&)> plantAsRoot{};    // another user's files
    };
    const fs::path outside = fs::temp_directory_path();
    // The rest of the name is left open, since expectLines looks for a piece of each line and not
    // for the whole of it.
    const std::string kept = "; kept as settings.txt.damaged-";
    // A field left out of a case keeps its empty default, and that is an expectation too: no
    // loaded means an empty store, no loadLog or saveLog means that nothing may be logged.
    // Designated initialisers must follow the order of the fields in Case.
    const std::vector<Case> cases = {
        {.what = "settings.txt without read permission",
         .asNobody = true,
         .plant = [](const fs::path& d) { plantTwoSaves(d), fs::permissions(d / "settings.txt", fs::perms::none); },
         .loaded = {{"cash", 1000}},
         .loadLog = {"settings.txt could not be read (Permission denied)" + kept, "restored from the backup"},
         .after =
             [](const fs::path& d) {
                 ASSERT_EQ(damagedIn(d).size(), 1u) << "the unreadable, maybe newest file is kept, not rotated away";
                 // The size can be asked for without read permission on the file. The saved text
                 // differs from kGoodText in its number alone, and 2000 has one digit more than
                 // 777, hence the + 1; the backup's 1000 has the same length, but that one was
                 // loaded from its own file.
                 EXPECT_EQ(fs::file_size(d / damagedIn(d)[0]), kGoodText.size() + 1) << "it holds cash 2000";
             }},
        {.what = "a loop of links at settings.txt",
         .plant = [](const fs::path& d) { fs::create_symlink("settings.txt", d / "settings.txt"); },
         .loadLog = {"settings.txt could not be read (it is a link)" + kept, "starting with empty settings"}},
        {.what = "settings.txt a link to a good file elsewhere",
         .plant =
             [](const fs::path& d) {
                 write(d / "elsewhere", kGoodText);
                 fs::create_symlink(d / "elsewhere", d / "settings.txt");
             },
         .loadLog = {"(it is a link)" + kept, "starting with empty settings"},
         .after = [](const fs::path& d) { EXPECT_EQ(readText(d / "elsewhere"), kGoodText) << "written through"; }},
        {.what = "settings.txt a link to /dev/zero",
         .plant = [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "settings.txt"); },
         .loadLog = {"(it is a link)" + kept, "starting with empty settings"}},
        {.what = "a FIFO at settings.txt",
         .plant = [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "settings.txt").c_str(), 0644), 0); },
         .loadLog = {"(it is not a regular file)" + kept, "starting with empty settings"}},
        {.what = "settings.txt of megabytes",
         .plant = [](const fs::path& d) { write(d / "settings.txt", "busgame-settings 1\n" + std::string(3 << 20, '\n')); },
         .loadLog = {"(it is larger than a settings file can be)" + kept, "starting with empty settings"}},
        {.what = "Windows line ends and blank lines",
         .plant =
             [](const fs::path& d) {
                 // Blank lines do not count as values, before or after the end line: two values,
                 // so "end 2". No damaged copy may appear, because such a file is a valid one.
                 write(d / "settings.txt", "busgame-settings 1\r\nint cash 1500\r\n\r\nfloat music 0.75\r\nend 2\r\n\r\n\n");
             },
         .loaded = {{"cash", 1500}, {"music", 0.75f}},
         .after = [](const fs::path& d) { EXPECT_TRUE(damagedIn(d).empty()); }},
        {.what = "one line that cannot be read",
         .plant =
             [](const fs::path& d) {
                 plantTwoSaves(d);
                 write(d / "settings.txt", "busgame-settings 1\nint cash 1500\nint levelno 5x\nfloat music 0.5\nend 3\n");
             },
         .loaded = {{"cash", 1500}, {"music", 0.5f}},
         .loadLog = {"settings.txt line 3 ('5x' is not a 32-bit integer) left out",
                     "settings.txt was read in part" + kept},
         .after = [](const fs::path& d) { EXPECT_EQ(damagedIn(d).size(), 1u); }},
        {.what = "values outside their keys' ranges",
         .plant =
             [](const fs::path& d) {
                 // Seven value lines, of which one is usable. The messages are expected in order
                 // of key name, not in file order. "other" is undeclared and has no range, yet a
                 // value that is not finite is refused there as well.
                 write(d / "settings.txt",
                       "busgame-settings 1\nint levelno 9999\nint cash -5\nfloat sound nan\nfloat music inf\n"
                       "float vehicle 1\nint unlocklevelno 3\nfloat other -inf\nend 7\n");
             },
         .loaded = {{"unlocklevelno", 3}},
         .loadLog = {"settings.txt: cash -5 is outside 0..2147483647; read as absent",
                     "settings.txt: levelno 9999 is outside 1..30; read as absent",
                     "settings.txt: music inf is not a finite number; read as absent",
                     "settings.txt: other -inf is not a finite number; read as absent",
                     "settings.txt: sound nan is not a finite number; read as absent",
                     "settings.txt: vehicle is stored as float but the key holds integer; read as absent"}},
        {.what = "links planted at the temporary names",
         .plant =
             [](const fs::path& d) {
                 // Two kinds of target catch two kinds of mistake: writing through the first link
                 // would change "precious", and writing through the second, which points at
                 // nothing, would create "created".
                 write(d / "precious", "precious");
                 fs::create_symlink(d / "precious", d / "settings.txt.tmp");
                 fs::create_symlink(d / "created", d / "settings.txt.bak.tmp");
             },
         .whileRunning =
             [](const fs::path& d) {
                 // Planted again once the game runs, at the names a save would pick.
                 for (int n = 1; n <= 3; ++n)
                     fs::create_symlink(d / "precious", d / ("settings.txt.tmp-" + std::to_string(getpid()) + "-" + std::to_string(n)));
                 // Creating a link throws if the name is taken, so this line also relies on the
                 // start having cleared the link planted at the same name before.
                 fs::create_symlink(d / "precious", d / "settings.txt.tmp");
             },
         .after =
             [](const fs::path& d) {
                 EXPECT_EQ(readText(d / "precious"), "precious");
                 EXPECT_FALSE(fs::exists(d / "created"));
             }},
        {.what = "a FIFO at the temporary name",
         .whileRunning =
             [](const fs::path& d) {
                 // Opening a FIFO for writing normally waits for a reader, so a save that opened
                 // one of these would hang until the alarm. The process id fits because this runs
                 // in the same child that saves.
                 for (int n = 1; n <= 3; ++n)
                     mkfifo((d / ("settings.txt.tmp-" + std::to_string(getpid()) + "-" + std::to_string(n))).c_str(), 0644);
                 mkfifo((d / "settings.txt.tmp").c_str(), 0644);
             }},
        {.what = "a link at busgame.lock",
         .plant = [](const fs::path& d) { fs::create_symlink(d / "created", d / "busgame.lock"); },
         .after = [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "created")) << "the lock created its target"; }},
        {.what = "busgame.lock deleted while the game runs",
         .plant = [](const fs::path& d) { write(d / "busgame.lock", ""); },
         .whileRunning = [](const fs::path& d) { fs::remove(d / "busgame.lock"); }},
        {.what = "another user's busgame.lock",
         .asNobody = true,
         .plantAsRoot =
             [](const fs::path& d) {
                 // Planted by the parent while it is still root, with no permission for others.
                 // The child must get its lock all the same; the folder belongs to nobody, so it
                 // may replace entries in it.
                 write(d / "busgame.lock", "");
                 fs::permissions(d / "busgame.lock", fs::perms::owner_read);
             }},
        {.what = "a folder in the way of settings.txt",
         .plant = [](const fs::path& d) { fs::create_directory(d / "settings.txt"); },
         .loadLog = {"settings.txt could not be read (it is a folder) and could not be moved aside", "starting with empty settings"},
         .saveLog = {"settings: could not save settings.txt: what is at its name cannot be moved aside"},
         .repair = [](const fs::path& d) { fs::remove(d / "settings.txt"); }},
        {.what = "a read-only data folder",
         .asNobody = true,
         .plant = [](const fs::path& d) { plantTwoSaves(d), fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
         .loaded = {{"cash", 2000}},
         .saveLog = {"settings: could not save settings.txt: Permission denied; trying again in the background"},
         .repair = [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
    };

    // Root ignores permission bits, so the permission cases need a process that can give root up.
    // getpwnam returns null where the user does not exist, and those cases are then skipped.
    const bool root = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asNobody && (!root || !nobody)) {
            std::cout << "[ SKIPPED  ] case '" << c.what << "': needs root to run it as the user nobody\n";
            continue;
        }
        TempDir tmp;
        const fs::path dir = tmp.path() / "data";
        fs::create_directory(dir);
        if (c.asNobody) {
            // Both levels change hands, since nobody has to pass through the outer folder to reach
            // the inner one.
            chown(tmp.path().c_str(), nobody->pw_uid, nobody->pw_gid);
            chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid);
        }
        if (c.plantAsRoot) c.plantAsRoot(dir);

        // A process for each case keeps the change of user, the alarm and a possible hang out of
        // the parent, which stays root for the cases that follow.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. Status 3 tells a failed switch from a failed check, which exits with 1.
            if (c.asNobody && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
                _exit(3);
            alarm(20);  // a case that blocks fails instead of hanging the suite
            // Planting comes after the switch of user, so the files belong to the player, and
            // before the lock and the settings file, so both find them at the start.
            if (c.plant) c.plant(dir);
            engine::DataFolderLock lock, second;
            std::string error;
            EXPECT_TRUE(lock.acquire(dir, error)) << error;

            // Capture starts before the SettingsFile is built, so a line logged by its constructor
            // counts against loadLog too.
            engine::LogCapture log;
            SettingsFile file(dir, schema(), kQuickRetry);
            SettingsStore store;
            file.load(store);
            EXPECT_EQ(store.values(), c.loaded);
            expectLines(log.lines(), c.loadLog, "load");

            if (c.whileRunning) c.whileRunning(dir);
            // Checked after whileRunning on purpose: in the case that deletes busgame.lock the
            // second holder must still be refused, so the lock cannot rest on that name still
            // being there.
            EXPECT_FALSE(second.acquire(dir, error)) << "a second game started on the folder";

            // A passenger pays every frame for two seconds.
            log.clear();
            // 120 frames at 60 a second make two seconds, and the last value is 3000 + 119 = 3119,
            // the one expected on disk below. With retries only milliseconds apart many attempts
            // may fail meanwhile, yet saveLog allows a single line.
            for (int frame = 0; frame < 120; ++frame) {
                store.set(cash, 3000 + frame);
                file.saveIfDirty(store);
            }
            // The result is ignored because in the cases with a repair the save is still failing
            // here.
            file.waitForWrites();
            expectLines(log.lines(), c.saveLog, "saving");
            if (c.repair) {
                c.repair(dir);
                log.clear();
                // A value not used before makes the store dirty again, so that saveIfDirty has
                // something to hand over.
                store.set(cash, 4242);
                file.saveIfDirty(store);
                EXPECT_TRUE(file.waitForWrites());
                expectLines(log.lines(), {"settings: saving settings.txt works again"}, "repaired");
            }
            SettingsStore onDisk;
            // A new store filled by a new SettingsFile shows what is really on disk, not what the
            // running one holds in memory.
            SettingsFile(dir, schema()).load(onDisk);
            EXPECT_EQ(onDisk.get(cash), c.repair ? 4242 : 3119) << "the latest value reached the file";
            if (c.after) c.after(dir);
            // _exit leaves without running destructors or exit handlers copied from the parent,
            // and without carrying on with the remaining tests. The status is the sole result the
            // parent gets.
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by the alarm did not exit by itself, so WIFEXITED is false and the case
        // fails.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the case failed (see above), status " << status;
    }
}

TEST(DataFolder, ADeviceAtSettingsTxtIsNeverOpened) {
    TempDir dir;
    if (mknod((dir.path() / "settings.txt").c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0)
        GTEST_SKIP() << "cannot make a device node here (needs root): " << std::strerror(errno);
    engine::LogCapture log;
    SettingsStore s;
    SettingsFile(dir.path()).load(s);
    EXPECT_TRUE(s.values().empty());
    // This has to stop the test when nothing was logged, because the next line reads the first
    // entry.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].find("(it is not a regular file); kept as"), std::string::npos) << log.lines()[0];
}

TEST(SettingsWriter, ChangesMadeDuringAWriteBecomeOneWriteOfTheLatestValues) {
    std::mutex gate;
    // Locked before the writer exists, so the first write is sure to stall inside the callback
    // until the test lets it go.
    std::unique_lock held(gate);
    std::vector<std::int32_t> written;
    std::atomic<int> started{0};
    {
        engine::SettingsWriter writer(
            [&](const SettingsStore::Map& v) {
                // Counted before waiting at the gate: it tells the test that the values with 1
                // have been taken. Without that signal the loop below could replace them first,
                // and the result would be just 100.
                ++started;
                std::lock_guard pass(gate);
                written.push_back(std::get<std::int32_t>(v.at("cash")));
                return engine::SaveOutcome{};
            },
            {});
        SettingsStore s;
        s.set(cash, 1);
        writer.submit(s.values());
        while (started == 0) std::this_thread::yield();
        // These 99 submissions all arrive during the stalled first write. Each replaces the one
        // before, so a single further write follows, with 100.
        for (int v = 2; v <= 100; ++v) {
            s.set(cash, v);
            writer.submit(s.values());
        }
        // Must come before the writer goes out of scope: its destructor waits for the last write,
        // and that write needs the gate.
        held.unlock();
    }  // quitting waits for the last write
    EXPECT_EQ(written, (std::vector<std::int32_t>{1, 100}));
}

// The web build's writer has no thread: it writes when the frame ends, with the same rules.
TEST(SettingsWriter, BetweenFramesItWritesTheLatestValuesWhenTheFrameEndsAndBacksOffAfterAFailure) {
    std::vector<std::int32_t> written;
    bool failing = true;
    engine::SettingsWriter writer(
        [&](const SettingsStore::Map& v) {
            // A non-empty first field is the reason for a failure; a default SaveOutcome means
            // success. The flag is a plain bool because in this mode the callback runs on the
            // test's own thread.
            if (failing) return engine::SaveOutcome{"disk full", {}};
            written.push_back(std::get<std::int32_t>(v.at("cash")));
            return engine::SaveOutcome{};
        },
        {std::chrono::milliseconds(60000), std::chrono::milliseconds(60000)},
        engine::SettingsWriter::Mode::BetweenFrames);
    SettingsStore s;
    s.set(cash, 1);
    writer.submit(s.values());
    EXPECT_TRUE(written.empty()) << "nothing is written before the frame ends";
    writer.writeDue();
    ASSERT_EQ(writer.takeReports().size(), 1u) << "the failure is reported once";
    failing = false;
    s.set(cash, 2);
    writer.submit(s.values());
    // The callback would succeed by now, so an empty list can only come from the back-off, set to
    // a minute so that it cannot run out during the test.
    writer.writeDue();
    EXPECT_TRUE(written.empty()) << "a failing writer waits out its back-off";
    // Ignores the back-off and writes what was submitted last. The 1 that failed was replaced by 2
    // and is not written late.
    EXPECT_TRUE(writer.waitUntilWritten()) << "quitting tries at once";
    EXPECT_EQ(written, (std::vector<std::int32_t>{2}));
    // Taking the reports empties them, so the failure read earlier does not turn up again beside
    // the recovery.
    EXPECT_EQ(writer.takeReports(), (std::vector<std::string>{"settings: saving settings.txt works again"}));
}

TEST(SettingsFile, AKilledWriterLeavesTheOldOrTheNewValues) {
    TempDir dir;
    // Every saved version is self-consistent: all keys hold the same generation number.
    auto version = [](int generation) {
        SettingsStore s;
        // The text behind the key is a temporary that lives until the end of this statement, so
        // the store must not hold on to the pointer.
        for (int k = 0; k < 40; ++k) s.set(engine::IntKey{("key" + std::to_string(k)).c_str()}, generation);
        s.set(music, static_cast<float>(generation) / 1000.0f);
        return s;
    };
    {
        SettingsStore first = version(0);
        // Generation 0 is on disk before the first kill, so a child that dies before finishing any
        // save still leaves something to load.
        ASSERT_TRUE(SettingsFile(dir.path()).save(first));
    }
    std::mt19937 rng(12345);
    for (int attempt = 0; attempt < 60; ++attempt) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogToStderr(false);
            // Built after the fork because a fork copies just the calling thread: a writer thread
            // started in the parent would not exist here.
            SettingsFile file(dir.path());  // its writer thread lives in this process
            // Counting starts at 1 again in every attempt, so a later attempt may leave a lower
            // generation than an earlier one. The checks below therefore compare the loaded values
            // with each other, not with an expected number.
            for (int generation = 1;; ++generation) {
                SettingsStore s = version(generation);
                file.save(s);
            }
        }
        // A pause of 200 to 3199 microseconds makes the kill land at different points of a save.
        // The seed is fixed, so the pauses repeat from run to run, though the scheduling does not.
        usleep(200 + rng() % 3000);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the folder is read, and leaves no dead
        // process behind.
        waitpid(child, &status, 0);

        engine::LogCapture log;
        SettingsStore loaded;
        SettingsFile(dir.path()).load(loaded);
        // Silence matters as much as the values: a file left half written would be reported and
        // replaced by the backup. The call to front() runs only when the check fails, so an empty
        // log is no problem.
        EXPECT_TRUE(log.lines().empty()) << "attempt " << attempt << ": " << log.lines().front();
        const int generation = std::get<std::int32_t>(loaded.values().at("key0"));
        for (int k = 0; k < 40; ++k)
            ASSERT_EQ(loaded.values().at("key" + std::to_string(k)), SettingsStore::Value(generation));
        // Exact equality holds because this is the same calculation that produced the saved value.
        EXPECT_EQ(loaded.get(music), static_cast<float>(generation) / 1000.0f);
        for (const std::string& name : namesIn(dir.path()))
            EXPECT_TRUE(name == "settings.txt" || name == "settings.txt.bak") << name << ": a killed writer's "
                                                                            << "temporary files are cleared at the next start";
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
    // Without this wait the check below could pass merely because a background write had not
    // happened yet.
    file.waitForWrites();
    EXPECT_FALSE(fs::exists(file.path())) << "nothing changed, nothing written";
    engine.settings().set(cash, 500);
    engine.runFrame(1.0 / 60);
    file.waitForWrites();
    SettingsStore onDisk;
    SettingsFile(dir.path()).load(onDisk);
    EXPECT_EQ(onDisk.get(cash), 500);
}

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    engine::DataFolderLock first, second;
    std::string error;
    // The "data" folder has not been made, so acquiring the lock has to create it.
    ASSERT_TRUE(first.acquire(dir.path() / "data", error)) << error;
    EXPECT_FALSE(second.acquire(dir.path() / "data", error));
    EXPECT_NE(error.find("another busgame is already running"), std::string::npos) << error;
    first.release();
    // The object that was refused is used again, so a failed attempt must leave it fit for
    // another.
    EXPECT_TRUE(second.acquire(dir.path() / "data", error)) << error;
}

// A player at a window never reads the log: the first save that fails is handed on once, with why,
// for the game to show.
TEST(SettingsFile, TheFirstFailedSaveIsToldOnceWithWhy) {
    TempDir dir;
    write(dir / "file", "not a folder");
    // The parent of this folder is a plain file, so opening it fails whatever the permissions are,
    // for root as well.
    SettingsFile file(dir / "file" / "game", schema(), kQuickRetry);
    std::vector<std::string> told;
    file.onFirstFailure([&](const std::string& why) { told.push_back(why); });
    engine::LogCapture log;
    SettingsStore s;
    s.set(cash, 1);
    EXPECT_FALSE(file.save(s));
    s.set(cash, 2);
    EXPECT_FALSE(file.save(s));
    // Two failed saves, one entry: the second failure must not call back again.
    EXPECT_EQ(told, (std::vector<std::string>{"the data folder cannot be opened: Not a directory"}));
}
