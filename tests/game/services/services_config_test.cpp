// The services' data file: the file in the repository loads, and each kind of fault is named by
// file, field and problem without ever quoting the SDK key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/services_config.h"

namespace {
using game::ServicesConfig;

TEST(ServicesConfig, TheRepositoryFileLoads) {
    ServicesConfig c;
    std::string error;
    ASSERT_TRUE(game::loadServicesConfig(std::string(BUSGAME_SOURCE_DIR) + "/data/ads.json", c, error)) << error;
    EXPECT_EQ(c.ads.sdkKey.size(), 86u);
    EXPECT_FALSE(c.ads.interstitialAdUnitId.empty());
    EXPECT_EQ(c.ads.bannerPosition, engine::ads::AdAnchor::TopCenter);
    EXPECT_EQ(c.ads.mRecPosition, engine::ads::AdAnchor::CenterLeft);
    EXPECT_FLOAT_EQ(c.ads.sceneLoadDelayTime, 2.0f);
}

TEST(ServicesConfig, DefaultsHoldWhereTheFileIsSilent) {
    ServicesConfig c;
    std::string error;
    ASSERT_TRUE(game::parseServicesConfig(R"({"Adsmanager": {"debugLogEnable": true}})", "ads.json", c, error));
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
    const std::vector<Case> cases = {
        {R"({"Adsmanager": {"sdkKey": ")" + secret + R"("}})",
         "ads.json: /Adsmanager/sdkKey: must be 86 letters, digits, '-' or '_' (the key is not shown here)"},
        {R"({"Adsmanager": {"PrivacyPolicyURL": "https://x.example"}})",
         "ads.json: /Adsmanager/PrivacyPolicyURL: is not a known field"},
        {R"({"Adsmanager": {"bannerPosition": "Top"}})",
         "ads.json: /Adsmanager/bannerPosition: must be one of TopLeft, TopCenter, TopRight, CenterLeft, "
         "Centered, CenterRight, BottomLeft, BottomCenter, BottomRight"},
        {R"({"Adsmanager": {"rateUsLink": "http://x.example"}})",
         "ads.json: /Adsmanager/rateUsLink: must be an https: link with no spaces, not 'http://x.example'"},
        {R"({"Adsmanager": {"sceneLoadDelayTime": "2"}})", "ads.json: /Adsmanager/sceneLoadDelayTime: must be a number"},
        {R"({"adSdk": {"fillRate": 1.5}})", "ads.json: /adSdk/fillRate: must be from 0 to 1"},
        {R"({"adSdk": {"consentDialogState": "yes"}})",
         "ads.json: /adSdk/consentDialogState: must be Unknown, Applies or DoesNotApply"},
        {R"({"InAppReviewManager": {"isEnable": 1}})", "ads.json: /InAppReviewManager/isEnable: must be true or false"},
        {R"({"ads": {}})", "ads.json: /ads: is not a known field"},
        {R"([1])", "ads.json: /: must be an object"},
        {"{\n  \"Adsmanager\": {\"sdkKey\": \"" + secret + "}\n}", "ads.json: not valid JSON near line 2, column 115"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServicesConfig config;
        std::string error;
        EXPECT_FALSE(game::parseServicesConfig(c.text, "ads.json", config, error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(error.find(secret.substr(0, 20)), std::string::npos);
        EXPECT_EQ(config.ads.sdkKey, game::AdsManagerSettings::kPlaceholderSdkKey) << "a faulty file changes nothing";
    }
}

TEST(ServicesConfig, AMissingFileIsNamed) {
    ServicesConfig c;
    std::string error;
    EXPECT_FALSE(game::loadServicesConfig("no-such-folder/ads.json", c, error));
    EXPECT_EQ(error, "no-such-folder/ads.json: cannot be read");
}

}  // namespace
