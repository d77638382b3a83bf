// Names of the ad SDK's enumerations, as data files and log lines spell them.
#include "ads/ad_types.h"

#include <array>
#include <utility>

namespace engine::ads {
namespace {
// This one table serves both directions, anchorName and parseAnchor, so a name that is written out
// can be read back. An anchor added to the enumeration needs a row here and a larger array size.
constexpr std::array<std::pair<AdAnchor, std::string_view>, 9> kAnchors{{
    {AdAnchor::TopLeft, "TopLeft"},
    {AdAnchor::TopCenter, "TopCenter"},
    {AdAnchor::TopRight, "TopRight"},
    {AdAnchor::CenterLeft, "CenterLeft"},
    {AdAnchor::Centered, "Centered"},
    {AdAnchor::CenterRight, "CenterRight"},
    {AdAnchor::BottomLeft, "BottomLeft"},
    {AdAnchor::BottomCenter, "BottomCenter"},
    {AdAnchor::BottomRight, "BottomRight"},
}};
constexpr std::array<std::pair<ConsentDialogState, std::string_view>, 3> kConsentStates{{
    {ConsentDialogState::Unknown, "Unknown"},
    {ConsentDialogState::Applies, "Applies"},
    {ConsentDialogState::DoesNotApply, "DoesNotApply"},
}};
}  // namespace

// A value that is not in the table comes back as "TopCenter", so the result is never empty.
std::string_view anchorName(AdAnchor anchor) {
    for (auto& [a, name] : kAnchors)
        if (a == anchor) return name;
    return "TopCenter";
}

// The match is exact and case-sensitive: "TopLeft" gives a value, while "topleft" or an empty
// string gives nullopt and leaves the choice of a default to the caller.
std::optional<AdAnchor> parseAnchor(std::string_view name) {
    for (auto& [a, n] : kAnchors)
        if (n == name) return a;
    return std::nullopt;
}

// "Unknown" is both a real state's name and the fallback, so the text alone does not tell the two
// apart.
std::string_view consentDialogStateName(ConsentDialogState state) {
    for (auto& [s, name] : kConsentStates)
        if (s == state) return name;
    return "Unknown";
}

std::optional<ConsentDialogState> parseConsentDialogState(std::string_view name) {
    for (auto& [s, n] : kConsentStates)
        if (n == name) return s;
    return std::nullopt;
}

std::string_view formatName(AdFormat format) {
    // With no default label, a compiler can warn when a new format lacks a case; the return below
    // the switch serves values outside the enumeration.
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MRec: return "MRec";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded video";
    }
    return "banner";
}

std::string_view errorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
        case ErrorCode::SdkNotInitialized: return "SdkNotInitialized";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::Unspecified: return "Unspecified";
    }
    return "Unspecified";
}

}  // namespace engine::ads
