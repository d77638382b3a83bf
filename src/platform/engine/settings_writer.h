// The settings file's background writer: it always writes the latest values handed to it (several
// changes between two writes become one), backs off after a failure, and keeps what it has to say
// for the main thread, which owns the log. Where a build has no threads it writes on the caller's
// thread instead, when writeDue() is called at the end of a frame, with the same rules.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings_store.h"
#include "engine/threads.h"

namespace engine {

struct SaveOutcome {
    std::string failure;  // why the values did not reach the file; empty when they did
    std::string warning;  // something to know that did not stop the save
};

struct SaveRetry {
    std::chrono::milliseconds first{1000};     // wait after the first failure
    std::chrono::milliseconds longest{30000};  // the wait doubles up to this
};

class SettingsWriter {
public:
    using WriteFn = std::function<SaveOutcome(const SettingsStore::Map&)>;
    enum class Mode { Thread, BetweenFrames };
    SettingsWriter(WriteFn write, SaveRetry retry, Mode mode = kThreadsAvailable ? Mode::Thread : Mode::BetweenFrames);
    ~SettingsWriter();  // writes what is pending (one last try), then stops
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void submit(SettingsStore::Map values);
    // Between frames: writes the pending values if they are due (a failing writer waits out its
    // back-off). Does nothing for a writer with a thread of its own.
    void writeDue();
    // Waits until the latest values submitted so far were written, or failed once more (a failing
    // writer tries again at once, without its back-off). True when the last write succeeded.
    bool waitUntilWritten();
    // Lines for the log since the last call: a failure once, when saving starts failing, and once
    // more when it works again.
    std::vector<std::string> takeReports();

private:
    void run();
    // Takes the due values, writes them with the lock released, and books the outcome.
    void writeOnce(std::unique_lock<std::mutex>& lock);
    bool due() const;

    WriteFn write_;
    SaveRetry retry_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<SettingsStore::Map> pending_;
    std::uint64_t submitted_ = 0, pendingGeneration_ = 0, attempted_ = 0, hurryUpTo_ = 0;
    bool stopping_ = false, failing_ = false, lastOk_ = true;
    std::chrono::milliseconds delay_{0};
    std::chrono::steady_clock::time_point retryAt_{};
    std::string lastWarning_;
    std::vector<std::string> reports_;
    Mode mode_;
    std::thread thread_;
};

}  // namespace engine
