// The simulated review service: requests complete after a short real-time delay, through the frame
// loop, never inside the call that made them.
#include "review/review_service.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine::review {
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
    if (auto s = service_.lock()) (*s)->request(std::move(done));
}

void ReviewClient::launchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    if (auto s = service_.lock()) (*s)->launch(info, std::move(done));
}

ReviewService& ReviewService::install(Engine& engine, ReviewSettings settings) {
    if (ReviewService* existing = of(engine)) return *existing;
    return static_cast<ReviewService&>(engine.adoptSystem(std::make_unique<ReviewService>(settings)));
}

ReviewService* ReviewService::of(const Engine& engine) { return engine.findSystem<ReviewService>(); }

ReviewService::ReviewService(ReviewSettings settings)
    : settings_(settings), self_(std::make_shared<ReviewService*>(this)) {}

// Clients that outlive the service find it gone through self_.
ReviewService::~ReviewService() = default;

std::shared_ptr<ReviewClient> ReviewService::createClient() {
    return std::shared_ptr<ReviewClient>(new ReviewClient(self_));
}

void ReviewService::request(ReviewClient::RequestDone done) {
    ++requests_;
    pending_.push_back({now_ + settings_.requestSeconds, [this, done = std::move(done)] {
                            if (settings_.requestsFail) {
                                done(settings_.failure, std::nullopt);
                                return;
                            }
                            const ReviewInfo info{nextToken_++};
                            issued_.push_back(info.token);
                            done(ErrorCode::NoError, info);
                        }});
}

void ReviewService::launch(const ReviewInfo& info, ReviewClient::LaunchDone done) {
    ++launches_;
    auto it = std::find(issued_.begin(), issued_.end(), info.token);
    if (it == issued_.end()) {
        pending_.push_back({now_, [done = std::move(done)] { done(ErrorCode::InvalidRequest); }});
        return;
    }
    issued_.erase(it);
    if (sheetShown_) {
        // The prompt was used up this run: the flow completes without showing anything.
        pending_.push_back({now_, [done = std::move(done)] { done(ErrorCode::NoError); }});
        return;
    }
    sheetShown_ = sheetShowing_ = true;
    sheetDone_ = std::move(done);
}

void ReviewService::closeSheet(int stars) {
    if (!sheetShowing_) return;
    sheetShowing_ = false;
    lastRating_ = std::clamp(stars, 0, 5);
    if (sheetDone_) pending_.push_back({now_, [done = std::move(sheetDone_)] { done(ErrorCode::NoError); }});
    sheetDone_ = {};
}

void ReviewService::afterUpdate(float /*dt*/, float unscaledDt) {
    now_ += unscaledDt;
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > now_ + 1e-9; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due) p.fire();  // what these queue waits for the next frame
}

}  // namespace engine::review
