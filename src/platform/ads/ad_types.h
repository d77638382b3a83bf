// The values the ad SDK's operations take and its events carry: anchors, consent state, ad and
// error records, the reward. Ad unit identifiers are opaque strings throughout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine::ads {

// The nine screen anchors of a banner or an MRec.
enum class AdAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};
using BannerPosition = AdAnchor;
using AdViewPosition = AdAnchor;

std::string_view anchorName(AdAnchor anchor);
std::optional<AdAnchor> parseAnchor(std::string_view name);

// Whether consent rules apply to the user, as the SDK reports it at initialisation.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

std::string_view consentDialogStateName(ConsentDialogState state);
std::optional<ConsentDialogState> parseConsentDialogState(std::string_view name);

// What the SDK reports with its "initialised" event.
struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

enum class AdFormat { Banner, MRec, Interstitial, Rewarded };
std::string_view formatName(AdFormat format);

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    double revenue = 0.0;  // in the currency of the simulated network, per impression
    std::string placement;
};

enum class ErrorCode {
    NoFill,
    InvalidAdUnitId,
    SdkNotInitialized,
    FullscreenAdNotReady,
    FullscreenAdAlreadyShowing,
    Unspecified,
};
// The SDK's own name for an error code, e.g. "NoFill".
std::string_view errorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

using Color = glm::vec4;  // red, green, blue, alpha in 0..1

}  // namespace engine::ads
