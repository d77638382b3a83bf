// Reading and checking the services' data file. Every field is optional, so each one is read with
// the value it already has as its fallback; the SDK key is checked for shape and never echoed.
#include "content/services_config.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/content/json_value.h"
#include "engine/platform.h"

namespace game {

// A stand-in of the right length: the SDK on this machine accepts any key, and a real one comes
// from the template's data file, never from the code.
const std::string AdsManagerSettings::kPlaceholderSdkKey =
    "local-simulation-key-00000000000000000000000000000000000000000000000000000000000000000";

namespace {
using engine::content::Blank;
using engine::content::JsonValue;

// A missing field leaves out as it was. An empty string is accepted and stored, so a data file can
// clear a link that has a default. out is assigned only after the check, since fail() throws.
void readLink(JsonValue& section, const char* key, std::string& out) {
    const auto v = section.optionalAt(key);
    if (!v) return;
    const std::string link = v->asText(Blank::Allowed);
    if (!link.empty() && !engine::isOpenableLink(link))
        v->fail("must be an https: link with no spaces, not " + v->excerpt());
    out = link;
}

void readAnchor(JsonValue& section, const char* key, engine::ads::AdAnchor& out) {
    const auto v = section.optionalAt(key);
    if (!v) return;
    // A value that is not text is turned into nullopt, so it gets the same message as an unknown
    // anchor name. Reading *a below relies on fail() not returning.
    const auto a = v->isText() ? engine::ads::parseAnchor(v->asText(Blank::Allowed)) : std::nullopt;
    if (!a)
        v->fail("must be one of TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, "
                "BottomLeft, BottomCenter, BottomRight");
    out = *a;
}

void readSdkKey(JsonValue& section, std::string& out) {
    const auto v = section.optionalAt("sdkKey");
    if (!v) return;
    // A value of another type becomes an empty string, which the length test then refuses, so a
    // number here ends at the same message as a misshapen key, one that leaves the value out.
    const std::string key = v->isText() ? v->asText(Blank::Allowed) : std::string();
    // isalnum is defined only for values an unsigned char can hold, hence the parameter type: a
    // plain char may be negative for bytes above 127.
    const bool shaped = key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                            return std::isalnum(c) || c == '-' || c == '_';
                        });
    if (!shaped) v->fail("must be 86 letters, digits, '-' or '_' (the key is not shown here)");
    out = key;
}

void readAdsManager(JsonValue& s, AdsManagerSettings& m) {
    m.debugLogEnable = s.booleanOr("debugLogEnable", m.debugLogEnable);
    m.ForceUseGDPRDialoge = s.booleanOr("ForceUseGDPRDialoge", m.ForceUseGDPRDialoge);
    readSdkKey(s, m.sdkKey);
    m.bannerAdUnitId = s.textOr("bannerAdUnitId", m.bannerAdUnitId, Blank::Allowed);
    m.mRecAdUnitId = s.textOr("mRecAdUnitId", m.mRecAdUnitId, Blank::Allowed);
    m.interstitialAdUnitId = s.textOr("interstitialAdUnitId", m.interstitialAdUnitId, Blank::Allowed);
    m.rewardedAdUnitId = s.textOr("rewardedAdUnitId", m.rewardedAdUnitId, Blank::Allowed);
    readAnchor(s, "bannerPosition", m.bannerPosition);
    readAnchor(s, "mRecPosition", m.mRecPosition);
    m.sceneLoadDelayTime = s.numberOr("sceneLoadDelayTime", 0.0, 3600.0, m.sceneLoadDelayTime);
    readLink(s, "rateUsLink", m.rateUsLink);
    readLink(s, "moreAppsLink", m.moreAppsLink);
    readLink(s, "PrivacyPloicyURL", m.PrivacyPloicyURL);
    // Comes after the reads above, so a misspelt or unsupported field name is reported instead of
    // being ignored. A new setting must be read before this line to be accepted.
    s.rejectUnknown();
}

// Takes the whole ServicesConfig because headlessAutoCloseSeconds sits in this section of the file
// but outside adSdk in memory.
void readAdSdk(JsonValue& s, ServicesConfig& c) {
    engine::ads::SdkSettings& k = c.adSdk;
    k.initialiseSeconds = s.numberOr("initialiseSeconds", 0.0, 60.0, k.initialiseSeconds);
    if (const auto v = s.optionalAt("consentDialogState")) {
        const auto st = v->isText() ? engine::ads::parseConsentDialogState(v->asText(Blank::Allowed)) : std::nullopt;
        if (!st) v->fail("must be Unknown, Applies or DoesNotApply");
        k.consentDialogState = *st;
    }
    k.userConsent = s.booleanOr("userConsent", k.userConsent);
    k.ageRestricted = s.booleanOr("ageRestricted", k.ageRestricted);
    k.loadSeconds = s.numberOr("loadSeconds", 0.0, 60.0, k.loadSeconds);
    k.fillRate = s.numberOr("fillRate", 0.0, 1.0, k.fillRate);
    // The seed is read as a signed 64-bit integer from 0 up, so turning it into an unsigned one
    // changes nothing; the default must lie in the same range to survive its cast.
    k.seed = static_cast<std::uint64_t>(s.integerOr("seed", 0, std::numeric_limits<std::int64_t>::max(),
                                                    static_cast<std::int64_t>(k.seed)));
    k.interstitialCloseSeconds = s.numberOr("interstitialCloseSeconds", 0.0, 60.0, k.interstitialCloseSeconds);
    k.rewardedSeconds = s.numberOr("rewardedSeconds", 0.0, 300.0, k.rewardedSeconds);
    c.headlessAutoCloseSeconds = s.numberOr("headlessAutoCloseSeconds", 0.0, 300.0, c.headlessAutoCloseSeconds);
    s.rejectUnknown();
}

// Starts from a config holding the defaults and lets each section that is present overwrite its
// own part, so an empty object gives the defaults. The first fault throws, so one load reports one
// problem.
ServicesConfig readServicesConfig(JsonValue root) {
    ServicesConfig c;
    if (auto s = root.optionalObject("Adsmanager")) readAdsManager(*s, c.ads);
    if (auto s = root.optionalObject("InAppReviewManager")) {
        c.review.isEnable = s->booleanOr("isEnable", c.review.isEnable);
        s->rejectUnknown();
    }
    if (auto s = root.optionalObject("adSdk")) readAdSdk(*s, c);
    if (auto s = root.optionalObject("reviewService")) {
        c.reviewService.requestSeconds = s->numberOr("requestSeconds", 0.0, 60.0, c.reviewService.requestSeconds);
        c.reviewService.requestsFail = s->booleanOr("requestsFail", c.reviewService.requestsFail);
        s->rejectUnknown();
    }
    // Checks the section names themselves, once the four known ones have been asked for.
    root.rejectUnknown();
    return c;
}
}  // namespace

ServicesConfig parseServicesConfig(std::string_view text, std::string fileName) {
    return readServicesConfig(engine::content::parseJson(text, std::move(fileName)));
}

// Differs from parseServicesConfig only in where the JSON comes from; the same checks apply.
ServicesConfig loadServicesConfig(const std::filesystem::path& file) {
    return readServicesConfig(engine::content::readJsonFile(file));
}

}  // namespace game
