// ReviewService: the platform's in-app review service as a local simulation: a review flow that
// completes later on the main thread, and a launch that shows an in-game rating sheet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::review {

enum class ErrorCode { NoError, ApiNotAvailable, StoreNotFound, NetworkError, InvalidRequest, InternalError };
std::string_view errorCodeName(ErrorCode code);

// The result of a successful request: what a launch needs, valid for one launch.
struct ReviewInfo {
    std::uint64_t token = 0;
};

struct ReviewSettings {
    double requestSeconds = 0.3;  // from a request to its completion, in real time
    bool requestsFail = false;    // every request completes with `failure`
    ErrorCode failure = ErrorCode::StoreNotFound;
};

class ReviewService;

class ReviewClient {
public:
    using RequestDone = std::function<void(ErrorCode error, std::optional<ReviewInfo> info)>;
    using LaunchDone = std::function<void(ErrorCode error)>;

    void requestReviewFlow(RequestDone done);
    // Completes when the rating sheet is closed, or at once when none is shown.
    void launchReviewFlow(const ReviewInfo& info, LaunchDone done);

private:
    friend class ReviewService;
    explicit ReviewClient(std::weak_ptr<ReviewService*> service) : service_(std::move(service)) {}
    std::weak_ptr<ReviewService*> service_;
};

// The sheet shows at most once per run, as stores ration their prompts; later launches complete
// without it.
class ReviewService : public EngineSystem {
public:
    // Gives the engine its review service (the engine owns it); an engine
    // that has one already keeps it and its settings.
    static ReviewService& install(Engine& engine, ReviewSettings settings = {});
    // The review service of this engine; null when the run has none.
    static ReviewService* of(const Engine& engine);

    ReviewService(Engine& engine, ReviewSettings settings);
    ~ReviewService() override;
    ReviewService(const ReviewService&) = delete;
    ReviewService& operator=(const ReviewService&) = delete;

    std::shared_ptr<ReviewClient> createClient();

    // --- the rating sheet, for its placeholder and for tests
    bool sheetShowing() const { return sheetShowing_; }
    bool sheetShownThisRun() const { return sheetShown_; }
    // The player picks 1 to 5 stars and submits, or closes the sheet (stars 0).
    void closeSheet(int stars = 0);
    int lastRating() const { return lastRating_; }

    size_t requestCount() const { return requests_; }
    size_t launchCount() const { return launches_; }

private:
    friend class ReviewClient;
    void request(ReviewClient::RequestDone done);
    void launch(const ReviewInfo& info, ReviewClient::LaunchDone done);
    // Completions come later, on the main thread and on the real clock (the store does not
    // pause with the game); a delay of 0 completes after the call that asked has returned.
    void complete(double seconds, std::function<void()> done);

    Engine& engine_;
    ReviewSettings settings_;
    std::shared_ptr<ReviewService*> self_;
    std::vector<std::uint64_t> issued_;  // tokens not launched yet
    std::uint64_t nextToken_ = 1;
    bool sheetShowing_ = false, sheetShown_ = false;
    int lastRating_ = 0;
    ReviewClient::LaunchDone sheetDone_;
    size_t requests_ = 0, launches_ = 0;
};

}  // namespace engine::review
