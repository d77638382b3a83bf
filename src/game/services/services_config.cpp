// Reading and checking the services' data file. Parse errors are reported by line and column only,
// because the parser's own message quotes the text it stopped at, which may be the SDK key.
#include "services/services_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform.h"

namespace game {
namespace {
using nlohmann::json;

// Thrown by Section and the field checkers and caught in parseServicesConfig, which turns it into
// the error text. The path names the place in the file, such as "/adSdk/fillRate"; it is empty
// when the root itself is at fault.
struct Fault {
    std::string path, what;
};

// Walks one object of the file: each known field is read through a checker; the rest are faults.
class Section {
public:
    // Keeps a pointer to the object, not a copy, so the parsed document must outlive the Section.
    // Arrays, plain values and null are refused here, which lets the other methods use the pointer
    // unchecked.
    Section(const json& root, std::string path) : path_(std::move(path)) {
        if (!root.is_object()) throw Fault{path_, "must be an object"};
        object_ = &root;
    }
    template <class F>
    void field(const char* name, F&& read) {
        // Recorded even when the field is absent, because rejectUnknown later compares the file's
        // keys with this list.
        known_.emplace(name, true);
        auto it = object_->find(name);
        // An absent field isn't an error: the reader isn't run and the target keeps the value it
        // had. An explicit null does count as present and goes to the reader.
        if (it != object_->end()) read(*it, path_ + "/" + name);
    }
    const json* child(const char* name) {
        known_.emplace(name, true);
        auto it = object_->find(name);
        return it == object_->end() ? nullptr : &*it;
    }
    // Must come after the last field or child call, since a name not yet asked for counts as
    // unknown. A misspelt "fillrate" in adSdk is thus reported as "/adSdk/fillrate" instead of
    // being silently ignored.
    void rejectUnknown() const {
        for (auto it = object_->begin(); it != object_->end(); ++it)
            if (!known_.count(it.key())) throw Fault{path_ + "/" + it.key(), "is not a known field"};
    }

private:
    const json* object_ = nullptr;
    std::string path_;
    std::map<std::string, bool> known_;
};

// The returned reader holds a reference to its target, so it must not outlive it. In readAll each
// one is used up within the statement that makes it.
auto boolInto(bool& out) {
    return [&out](const json& v, const std::string& path) {
        if (!v.is_boolean()) throw Fault{path, "must be true or false"};
        out = v.get<bool>();
    };
}

auto stringInto(std::string& out) {
    return [&out](const json& v, const std::string& path) {
        if (!v.is_string()) throw Fault{path, "must be a text"};
        out = v.get<std::string>();
    };
}

template <class T>
auto numberInto(T& out, double min, double max) {
    return [&out, min, max](const json& v, const std::string& path) {
        if (!v.is_number()) throw Fault{path, "must be a number"};
        const double d = v.get<double>();
        // Both ends are allowed. The test is made on the double before the cast, so an
        // out-of-range number never reaches the narrower type: with limits 0 and 1, a value of 1.5
        // gives "must be from 0 to 1".
        if (d < min || d > max) {
            std::ostringstream s;
            s << "must be from " << min << " to " << max;
            throw Fault{path, s.str()};
        }
        out = static_cast<T>(d);
    };
}

auto seedInto(std::uint64_t& out) {
    return [&out](const json& v, const std::string& path) {
        // Negative numbers and fractions fail here. The value doesn't go through numberInto
        // because a double can't hold every whole number above 2^53, so a large seed could change.
        if (!v.is_number_unsigned()) throw Fault{path, "must be a whole number of 0 or more"};
        out = v.get<std::uint64_t>();
    };
}

auto linkInto(std::string& out) {
    return [&out](const json& v, const std::string& path) {
        if (!v.is_string()) throw Fault{path, "must be a text"};
        const std::string link = v.get<std::string>();
        // An empty link is accepted without the check; any other text has to pass isOpenableLink.
        if (!link.empty() && !engine::isOpenableLink(link))
            throw Fault{path, "must be an https: link with no spaces, not '" + link + "'"};
        out = link;
    };
}

auto anchorInto(engine::ads::AdAnchor& out) {
    return [&out](const json& v, const std::string& path) {
        // A value that isn't a string takes the same path as an unrecognised name, so both get the
        // message listing the choices.
        const auto a = v.is_string() ? engine::ads::parseAnchor(v.get<std::string>()) : std::nullopt;
        if (!a)
            throw Fault{path, "must be one of TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, "
                              "BottomLeft, BottomCenter, BottomRight"};
        out = *a;
    };
}

// The key is checked for shape only; it is never echoed.
auto sdkKeyInto(std::string& out) {
    return [&out](const json& v, const std::string& path) {
        if (!v.is_string()) throw Fault{path, "must be a text"};
        const std::string key = v.get<std::string>();
        // The length is tested first, so an empty key is refused too; a file without a key must
        // leave the field out. The characters are taken as unsigned char because isalnum is
        // undefined for negative values.
        const bool shaped = key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                                return std::isalnum(c) || c == '-' || c == '_';
                            });
        if (!shaped) throw Fault{path, "must be 86 letters, digits, '-' or '_' (the key is not shown here)"};
        out = key;
    };
}

// Every section is optional, and a missing one leaves its settings alone. The first fault ends the
// reading with c possibly half filled, so the caller passes a scratch copy.
void readAll(const json& root, ServicesConfig& c) {
    Section top(root, "");
    if (const json* a = top.child("Adsmanager")) {
        Section s(*a, "/Adsmanager");
        AdsManagerSettings& m = c.ads;
        s.field("debugLogEnable", boolInto(m.debugLogEnable));
        s.field("ForceUseGDPRDialoge", boolInto(m.ForceUseGDPRDialoge));
        s.field("sdkKey", sdkKeyInto(m.sdkKey));
        s.field("bannerAdUnitId", stringInto(m.bannerAdUnitId));
        s.field("mRecAdUnitId", stringInto(m.mRecAdUnitId));
        s.field("interstitialAdUnitId", stringInto(m.interstitialAdUnitId));
        s.field("rewardedAdUnitId", stringInto(m.rewardedAdUnitId));
        s.field("bannerPosition", anchorInto(m.bannerPosition));
        s.field("mRecPosition", anchorInto(m.mRecPosition));
        s.field("sceneLoadDelayTime", numberInto(m.sceneLoadDelayTime, 0.0, 3600.0));
        s.field("rateUsLink", linkInto(m.rateUsLink));
        s.field("moreAppsLink", linkInto(m.moreAppsLink));
        s.field("PrivacyPloicyURL", linkInto(m.PrivacyPloicyURL));
        s.rejectUnknown();
    }
    if (const json* r = top.child("InAppReviewManager")) {
        Section s(*r, "/InAppReviewManager");
        s.field("isEnable", boolInto(c.review.isEnable));
        s.rejectUnknown();
    }
    if (const json* a = top.child("adSdk")) {
        Section s(*a, "/adSdk");
        engine::ads::SdkSettings& k = c.adSdk;
        s.field("initialiseSeconds", numberInto(k.initialiseSeconds, 0.0, 60.0));
        s.field("consentDialogState", [&k](const json& v, const std::string& path) {
            const auto st = v.is_string() ? engine::ads::parseConsentDialogState(v.get<std::string>()) : std::nullopt;
            if (!st) throw Fault{path, "must be Unknown, Applies or DoesNotApply"};
            k.consentDialogState = *st;
        });
        s.field("userConsent", boolInto(k.userConsent));
        s.field("ageRestricted", boolInto(k.ageRestricted));
        s.field("loadSeconds", numberInto(k.loadSeconds, 0.0, 60.0));
        s.field("fillRate", numberInto(k.fillRate, 0.0, 1.0));
        s.field("seed", seedInto(k.seed));
        s.field("interstitialCloseSeconds", numberInto(k.interstitialCloseSeconds, 0.0, 60.0));
        s.field("rewardedSeconds", numberInto(k.rewardedSeconds, 0.0, 300.0));
        // Written under adSdk in the file, but stored on the ServicesConfig itself and not in its
        // SDK settings.
        s.field("headlessAutoCloseSeconds", numberInto(c.headlessAutoCloseSeconds, 0.0, 300.0));
        s.rejectUnknown();
    }
    if (const json* r = top.child("reviewService")) {
        Section s(*r, "/reviewService");
        s.field("requestSeconds", numberInto(c.reviewService.requestSeconds, 0.0, 60.0));
        s.field("requestsFail", boolInto(c.reviewService.requestsFail));
        s.rejectUnknown();
    }
    top.rejectUnknown();
}

std::string where(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

bool parseServicesConfig(std::string_view text, const std::string& fileName, ServicesConfig& config,
                         std::string& error) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 while where() wants the number before the position. The
        // guard for 0 stops the unsigned subtraction from wrapping round to a huge offset.
        error = fileName + ": not valid JSON near " + where(text, e.byte > 0 ? e.byte - 1 : 0);
        return false;
    }
    // Starts from the caller's values, so fields absent from the file keep them, and is copied
    // back only after the whole file has passed. On failure config is untouched.
    ServicesConfig read = config;
    try {
        readAll(root, read);
    } catch (const Fault& f) {
        error = fileName + ": " + (f.path.empty() ? "/" : f.path) + ": " + f.what;
        return false;
    }
    config = read;
    return true;
}

bool loadServicesConfig(const std::filesystem::path& file, ServicesConfig& config, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseServicesConfig(text.str(), file.string(), config, error);
}

}  // namespace game
