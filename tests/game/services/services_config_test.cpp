// The services' data file: the file in the repository loads, and each kind of fault is named by
// file, field and problem without ever quoting the SDK key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/services_config.h"

namespace {
using game::ServicesConfig;

// Runs the services' settings through the loader and the parser behind the game's ads and review
// prompt. Good input is checked field by field in the returned config, and bad input by the exact
// text of the ContentError it raises. The parser takes the file's name as an argument, so faults
// can be provoked from strings without touching the disk.
TEST(ServicesConfig, TheRepositoryFileLoads) {
    const ServicesConfig c = game::loadServicesConfig(std::string(BUSGAME_SOURCE_DIR) + "/data/ads.json");
    EXPECT_EQ(c.ads.sdkKey.size(), 86u);
    EXPECT_FALSE(c.ads.interstitialAdUnitId.empty());
    EXPECT_EQ(c.ads.bannerPosition, engine::ads::AdAnchor::TopCenter);
    EXPECT_EQ(c.ads.mRecPosition, engine::ads::AdAnchor::CenterLeft);
    EXPECT_FLOAT_EQ(c.ads.sceneLoadDelayTime, 2.0f);
}

// One field is set and the rest are compared with the settings' own defaults. The review section
// is absent altogether, which must leave the prompt disabled.
TEST(ServicesConfig, DefaultsHoldWhereTheFileIsSilent) {
    const ServicesConfig c = game::parseServicesConfig(R"({"Adsmanager": {"debugLogEnable": true}})", "ads.json");
    EXPECT_TRUE(c.ads.debugLogEnable);
    EXPECT_EQ(c.ads.sdkKey, game::AdsManagerSettings::kPlaceholderSdkKey);
    EXPECT_EQ(c.ads.PrivacyPloicyURL, game::AdsManagerSettings{}.PrivacyPloicyURL);
    EXPECT_FALSE(c.review.isEnable);
}

TEST(ServicesConfig, FaultsNameFileFieldAndProblem) {
    const std::string secret = std::string(85, 'S');  // one short of a key
    struct Case {
        std::string text, message;
    };
    // Columns count from 1. In the 1e999 case column 24 is the number's first digit. In the last
    // case the key's closing quote is missing: 28 characters lead up to the key, its 85 letters
    // end at column 113 and the brace takes 114, so the fault lies at 115, where the line ends
    // inside the string.
    const std::vector<Case> cases = {
        {R"({"Adsmanager": {"sdkKey": ")" + secret + R"("}})",
         "ads.json: Adsmanager.sdkKey: must be 86 letters, digits, '-' or '_' (the key is not shown here)"},
        {R"({"Adsmanager": {"PrivacyPolicyURL": "https://x.example"}})",
         "ads.json: Adsmanager.PrivacyPolicyURL: is not a known field"},
        {R"({"Adsmanager": {"bannerPosition": "Top"}})",
         "ads.json: Adsmanager.bannerPosition: must be one of TopLeft, TopCenter, TopRight, CenterLeft, "
         "Centered, CenterRight, BottomLeft, BottomCenter, BottomRight"},
        {R"({"Adsmanager": {"rateUsLink": "http://x.example"}})",
         "ads.json: Adsmanager.rateUsLink: must be an https: link with no spaces, not \"http://x.example\""},
        {R"({"Adsmanager": {"sceneLoadDelayTime": "2"}})",
         "ads.json: Adsmanager.sceneLoadDelayTime: must be a number, not \"2\""},
        {R"({"adSdk": {"fillRate": 1.5}})", "ads.json: adSdk.fillRate: must lie between 0 and 1, not 1.5"},
        {R"({"adSdk": {"fillRate": 1e999}})", "ads.json: line 1, column 24: holds a number too large to read"},
        {R"({"adSdk": {"seed": -1}})", "ads.json: adSdk.seed: must lie between 0 and 9223372036854775807, not -1"},
        {R"({"adSdk": {"consentDialogState": "yes"}})",
         "ads.json: adSdk.consentDialogState: must be Unknown, Applies or DoesNotApply"},
        {R"({"InAppReviewManager": {"isEnable": 1}})", "ads.json: InAppReviewManager.isEnable: must be true or false, not 1"},
        {R"({"ads": {}})", "ads.json: ads: is not a known field"},
        {R"({"adSdk": []})", "ads.json: adSdk: must be an object, not a list"},
        {R"([1])", "ads.json: top level: must be an object, not a list"},
        {"{\n  \"Adsmanager\": {\"sdkKey\": \"" + secret + "}\n}", "ads.json: line 2, column 115: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Stays empty if the parser accepts the text, and since no expected message is empty, the
        // comparison below then fails.
        std::string error;
        try {
            game::parseServicesConfig(c.text, "ads.json");
        } catch (const engine::content::ContentError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.message);
        // Twenty characters in a row are enough to catch a message that quotes even part of the
        // key.
        EXPECT_EQ(error.find(secret.substr(0, 20)), std::string::npos);
    }
}

TEST(ServicesConfig, AMissingFileIsNamed) {
    try {
        game::loadServicesConfig("no-such-folder/ads.json");
        // Reached only if loading a missing file raises nothing. The fault must name the path as
        // it was passed, folder included.
        FAIL() << "no fault";
    } catch (const engine::content::ContentError& e) {
        EXPECT_STREQ(e.what(), "no-such-folder/ads.json: cannot be read");
    }
}

}  // namespace
