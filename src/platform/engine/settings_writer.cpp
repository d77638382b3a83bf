// The writer thread. It blocks every signal, so SIGINT and SIGTERM reach the main thread, which
// ends the loop and then waits here for the last write.
#include "engine/settings_writer.h"

#include <signal.h>

#include <algorithm>
#include <utility>

namespace engine {

// Carries settings from the caller to write_ through pending_, a slot that holds just the latest
// map. Each submit gives its map a generation number, and a waiter is done once attempted_ reaches
// the number it saw. run calls writeOnce on the writer's own thread; without one, writeDue and
// waitUntilWritten call it on the caller's. mutex_ guards the shared state except while write_
// runs.
SettingsWriter::SettingsWriter(WriteFn write, SaveRetry retry, Mode mode)
    : write_(std::move(write)), retry_(retry), mode_(mode) {
    if (mode_ == Mode::BetweenFrames) return;
    sigset_t all, previous;
    sigfillset(&all);
    // A new thread inherits its creator's signal mask, so the blocking comes before the start.
    // Blocking inside run would leave a moment when the thread could take a signal.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

SettingsWriter::~SettingsWriter() {
    waitUntilWritten();
    if (mode_ == Mode::BetweenFrames) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SettingsWriter::submit(SettingsStore::Map values) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(values);
        pendingGeneration_ = ++submitted_;
    }
    wake_.notify_all();
}

void SettingsWriter::writeDue() {
    if (mode_ != Mode::BetweenFrames) return;
    std::unique_lock lock(mutex_);
    if (due()) writeOnce(lock);
}

bool SettingsWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    // Makes due() ignore the back-off for values up to this generation.
    hurryUpTo_ = target;
    if (mode_ == Mode::BetweenFrames) {
        if (attempted_ < target && due()) writeOnce(lock);
        return lastOk_;
    }
    wake_.notify_all();
    done_.wait(lock, [&] { return attempted_ >= target; });
    return lastOk_;
}

std::vector<std::string> SettingsWriter::takeReports() {
    std::lock_guard lock(mutex_);
    return std::exchange(reports_, {});
}

bool SettingsWriter::due() const {
    return pending_ && (!failing_ || pendingGeneration_ <= hurryUpTo_ || std::chrono::steady_clock::now() >= retryAt_);
}

void SettingsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (failing_ && pending_) wake_.wait_until(lock, retryAt_, [&] { return due() || stopping_; });
        else wake_.wait(lock, [&] { return due() || stopping_; });
        // Due values are written even when stopping_ is set; values still waiting out a back-off
        // are given up then.
        if (!due()) {
            if (stopping_) return;
            continue;
        }
        writeOnce(lock);
    }
}

void SettingsWriter::writeOnce(std::unique_lock<std::mutex>& lock) {
    {
        SettingsStore::Map values = std::move(*pending_);
        pending_.reset();
        // Copied because submit may store a newer map and number while the lock is released for
        // the write.
        const std::uint64_t generation = pendingGeneration_;

        lock.unlock();
        const SaveOutcome outcome = write_(values);
        lock.lock();

        // A warning that repeats from one save to the next is reported once.
        if (outcome.warning != lastWarning_ && !outcome.warning.empty()) reports_.push_back(outcome.warning);
        lastWarning_ = outcome.warning;
        lastOk_ = outcome.failure.empty();
        if (!lastOk_) {
            if (!failing_) reports_.push_back(outcome.failure + "; trying again in the background");
            // With the default SaveRetry the waits are 1000, 2000, 4000, 8000, 16000 and then
            // 30000 ms, since 32000 exceeds the cap.
            delay_ = failing_ ? std::min(delay_ * 2, retry_.longest) : retry_.first;
            failing_ = true;
            retryAt_ = std::chrono::steady_clock::now() + delay_;
            if (!pending_) {  // newer values win; otherwise these are tried again
                pending_ = std::move(values);
                pendingGeneration_ = generation;
            }
        } else if (failing_) {
            failing_ = false;
            reports_.push_back("settings: saving settings.txt works again");
        }
        if (hurryUpTo_ <= generation) hurryUpTo_ = 0;  // a waiter gets one try at once, not a busy loop
        attempted_ = std::max(attempted_, generation);
        done_.notify_all();
    }
}

}  // namespace engine
