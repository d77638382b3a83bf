// The simulated review service: requests complete after a short real-time delay, through the
// engine's scheduler, never inside the call that made them.
#include "review/review_service.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine::review {
// A request hands out a one-use token after its delay, a launch spends that token and puts the
// sheet up, and closeSheet records the rating and completes the launch. Clients reach the service
// through a weak pointer to self_, and every completion goes through complete(), so callers are
// not called back from inside their own call.
std::string_view errorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoError: return "NoError";
        case ErrorCode::ApiNotAvailable: return "ApiNotAvailable";
        case ErrorCode::StoreNotFound: return "StoreNotFound";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::InvalidRequest: return "InvalidRequest";
        case ErrorCode::InternalError: return "InternalError";
    }
    return "InternalError";
}

void ReviewClient::requestReviewFlow(RequestDone done) {
    // Once the service is gone the lock fails, and the callback is dropped without being called.
    if (auto s = service_.lock()) (*s)->request(std::move(done));
}

void ReviewClient::launchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    if (auto s = service_.lock()) (*s)->launch(info, std::move(done));
}

ReviewService& ReviewService::install(Engine& engine, ReviewSettings settings) {
    if (ReviewService* existing = of(engine)) return *existing;
    return static_cast<ReviewService&>(engine.adoptSystem(std::make_unique<ReviewService>(engine, settings)));
}

ReviewService* ReviewService::of(const Engine& engine) { return engine.findSystem<ReviewService>(); }

ReviewService::ReviewService(Engine& engine, ReviewSettings settings)
    : engine_(engine), settings_(settings), self_(std::make_shared<ReviewService*>(this)) {}

// Clients that outlive the service find it gone through self_; completions on their way are
// withdrawn.
ReviewService::~ReviewService() { engine_.scheduler().cancelAllInvokes(this); }

void ReviewService::complete(double seconds, std::function<void()> done) {
    // Passing this as the owner lets the destructor cancel what is pending, which the lambdas that
    // capture this depend on.
    engine_.scheduler().invokeRealtime(this, "review flow", seconds, std::move(done));
}

std::shared_ptr<ReviewClient> ReviewService::createClient() {
    return std::shared_ptr<ReviewClient>(new ReviewClient(self_));
}

void ReviewService::request(ReviewClient::RequestDone done) {
    ++requests_;
    complete(settings_.requestSeconds, [this, done = std::move(done)] {
        if (settings_.requestsFail) {
            done(settings_.failure, std::nullopt);
            return;
        }
        // Tokens start at 1 and are recorded only on success, so a default ReviewInfo with token 0
        // never matches an issued one.
        const ReviewInfo info{nextToken_++};
        issued_.push_back(info.token);
        done(ErrorCode::NoError, info);
    });
}

void ReviewService::launch(const ReviewInfo& info, ReviewClient::LaunchDone done) {
    ++launches_;
    auto it = std::find(issued_.begin(), issued_.end(), info.token);
    // Tokens that were never issued and tokens already spent both end here.
    if (it == issued_.end()) {
        complete(0.0, [done = std::move(done)] { done(ErrorCode::InvalidRequest); });
        return;
    }
    // The token is spent even when no sheet follows, so each further launch needs a new request.
    issued_.erase(it);
    if (sheetShown_) {
        // The prompt was used up this run: the flow completes without showing anything.
        complete(0.0, [done = std::move(done)] { done(ErrorCode::NoError); });
        return;
    }
    // sheetShown_ stays set after the sheet closes, while sheetShowing_ is cleared by closeSheet.
    // A second launch made while the sheet is up completes above and leaves the first one's
    // callback in place.
    sheetShown_ = sheetShowing_ = true;
    sheetDone_ = std::move(done);
}

void ReviewService::closeSheet(int stars) {
    // A repeated close is ignored, so it can neither overwrite the rating nor complete the launch
    // twice.
    if (!sheetShowing_) return;
    sheetShowing_ = false;
    lastRating_ = std::clamp(stars, 0, 5);
    if (sheetDone_) complete(0.0, [done = std::move(sheetDone_)] { done(ErrorCode::NoError); });
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    sheetDone_ = {};
}

}  // namespace engine::review
