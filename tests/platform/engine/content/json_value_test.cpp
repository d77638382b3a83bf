// The checked JSON reader: each kind of fault names file, place and problem in one path syntax,
// optional fields fall back, unknown fields are caught, and hostile files end in a clean message.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_folder.h"
#include "engine/content/json_value.h"
#include "support/temp_folder.h"

using engine::content::Blank;
using engine::content::contentFolder;
using engine::content::ContentError;
using engine::content::JsonValue;
using engine::content::parseJson;
using engine::content::readJsonFile;

namespace {

// Runs `read` on the parsed text and returns the message it fails with ("" when it does not).
template <class Read>
std::string failure(const std::string& text, Read read) {
    // Parsing sits inside the try as well as reading, so a fault from either comes back as text.
    // An exception of another type escapes and fails the test that called.
    try {
        JsonValue root = parseJson(text, "t.json");
        read(root);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonValue, ReadsRequiredAndOptionalFieldsOfANestedFile) {
    JsonValue root = parseJson(R"({"streets": [{"name": "High St", "lanes": 2, "start": [1, 2],
                                    "kerb": [0, 0.2, 3], "lit": true}], "seed": 7})",
                               "t.json");
    // The second argument is the least number of entries allowed. An empty list would fail here,
    // before the index below is used.
    std::vector<JsonValue> streets = root.list("streets", 1);
    ASSERT_EQ(streets.size(), 1u);
    JsonValue& s = streets[0];
    EXPECT_EQ(s.text("name"), "High St");
    EXPECT_EQ(s.integer("lanes", 1, 4), 2);
    EXPECT_EQ(s.vec2("start", -10, 10), glm::vec2(1, 2));
    EXPECT_EQ(s.vec3("kerb", -10, 10), glm::vec3(0, 0.2f, 3));
    EXPECT_TRUE(s.boolean("lit"));
    // The file has no "width", so the fallback 7 comes back. The same goes for "surface" below,
    // and an absent object comes back as an empty optional.
    EXPECT_DOUBLE_EQ(s.numberOr("width", 2, 20, 7), 7.0);
    EXPECT_EQ(s.textOr("surface", "tar"), "tar");
    EXPECT_FALSE(s.optionalObject("signals").has_value());
    // This passes only because each field of the street has been asked for by now. Moved above the
    // reads, it would report one of them as unknown.
    EXPECT_NO_THROW(s.rejectUnknown());
    // A field that is present wins over the fallback: 7 from the file, not 1.
    EXPECT_EQ(root.integerOr("seed", 0, 100, 1), 7);
    EXPECT_NO_THROW(root.rejectUnknown());
}

TEST(JsonValue, AValueKeepsItsDocumentAlive) {
    std::vector<JsonValue> kept;
    {
        // The root dies at the end of this block. The entries kept from it must hold the parsed
        // document themselves, or the read below would reach into freed memory.
        JsonValue root = parseJson(R"({"a": [{"b": 4}]})", "t.json");
        kept = root.list("a");
    }
    EXPECT_EQ(kept[0].integer("b", 0, 9), 4);
    EXPECT_EQ(kept[0].place(), "a[0]");
}

TEST(JsonValue, EachFaultNamesFilePlaceAndProblem) {
    // One document serves all the cases. The first street has only "lanes", for the missing field,
    // and the second has a wrong value for each kind of check. The "big" value is 2^64 - 1, which
    // does not fit a signed 64-bit integer, so its message must show the full number and not a
    // wrapped one such as -1.
    const std::string doc = R"({"streets": [{"lanes": 2}, {"lanes": 2.5, "name": "", "size": [1, 99, 1],
        "width": "wide", "tags": [], "lit": "yes", "big": 18446744073709551615, "note": ")" +
                            std::string(200, 'x') + R"(", "two words": 1, "sub": [1]}], "top": 1})";
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, so cases share no
        // state. Each also runs on its own fresh parse, so fields read by one case do not count as
        // known in the next.
        void (*read)(JsonValue&);
        const char* message;
    };
    const Case cases[] = {
        {"missing", [](JsonValue& r) { r.list("streets")[0].text("name"); }, "t.json: streets[0].name: is missing"},
        {"fraction", [](JsonValue& r) { r.list("streets")[1].integer("lanes", 1, 4); },
         "t.json: streets[1].lanes: must be a whole number, not 2.5"},
        {"range", [](JsonValue& r) { r.list("streets")[0].integer("lanes", 3, 4); },
         "t.json: streets[0].lanes: must lie between 3 and 4, not 2"},
        {"number range", [](JsonValue& r) { r.list("streets")[1].number("lanes", 0, 1); },
         "t.json: streets[1].lanes: must lie between 0 and 1, not 2.5"},
        {"beyond 64 bits signed", [](JsonValue& r) { r.list("streets")[1].integer("big", 0, 10); },
         "t.json: streets[1].big: must lie between 0 and 10, not 18446744073709551615"},
        {"type", [](JsonValue& r) { r.list("streets")[1].number("width", 0, 9); },
         "t.json: streets[1].width: must be a number, not \"wide\""},
        {"boolean", [](JsonValue& r) { r.list("streets")[1].boolean("lit"); },
         "t.json: streets[1].lit: must be true or false, not \"yes\""},
        {"blank text", [](JsonValue& r) { r.list("streets")[1].text("name"); },
         "t.json: streets[1].name: must be a non-empty text"},
        {"vector entry", [](JsonValue& r) { r.list("streets")[1].vec3("size", 0, 10); },
         "t.json: streets[1].size[1]: must lie between 0 and 10, not 99"},
        {"vector size", [](JsonValue& r) { r.list("streets")[1].vec2("size", 0, 100); },
         "t.json: streets[1].size: must be a list of two numbers"},
        {"short list", [](JsonValue& r) { r.list("streets")[1].list("tags", 1); },
         "t.json: streets[1].tags: needs at least 1 entries"},
        {"long list", [](JsonValue& r) { r.list("streets", 0, 1); }, "t.json: streets: holds more than 1 entries"},
        {"not a list", [](JsonValue& r) { r.list("top"); }, "t.json: top: must be a list, not 1"},
        {"object excerpt", [](JsonValue& r) { r.number("streets", 0, 1); }, "t.json: streets: must be a number, not a list"},
        {"long excerpt", [](JsonValue& r) { r.list("streets")[1].number("note", 0, 1); },
         "t.json: streets[1].note: must be a number, not \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
        {"not an object", [](JsonValue& r) { r.list("streets")[1].list("sub")[0].text("x"); },
         "t.json: streets[1].sub[0]: must be an object, not 1"},
        {"optional present", [](JsonValue& r) { r.list("streets")[1].numberOr("width", 0, 9, 1); },
         "t.json: streets[1].width: must be a number, not \"wide\""},
        {"unknown", [](JsonValue& r) { r.list("streets")[0].rejectUnknown(); }, "t.json: streets[0].lanes: is not a known field"},
        {"odd key", [](JsonValue& r) {
             // The entry is kept in a variable so that the fields asked for and the final check
             // belong to the same value.
             JsonValue s = r.list("streets")[1];
             // Asking with at() is enough to make a field known, whatever its type. The one key
             // left out is "two words", which is not a plain name and so appears in the path in
             // brackets and quotes.
             for (const char* k : {"lanes", "name", "size", "width", "tags", "lit", "big", "note", "sub"}) s.at(k);
             s.rejectUnknown();
         },
         "t.json: streets[1][\"two words\"]: is not a known field"},
        {"own check", [](JsonValue& r) { r.at("top").fail("is upside down"); }, "t.json: top: is upside down"},
    };
    // Whole messages are compared, so a change of wording or of path syntax shows up here. The
    // case's label tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(failure(doc, c.read), c.message) << c.what;

    // The root has no path of its own, so the message says "top level" where a place would stand.
    EXPECT_EQ(failure("[1]", [](JsonValue& r) { r.rejectUnknown(); }), "t.json: top level: must be an object, not a list");
    // Two fields are unknown but the message names just the first, since the check throws as soon
    // as it finds one.
    EXPECT_EQ(failure(R"({"a": 1, "b": 2})", [](JsonValue& r) { r.rejectUnknown(); }), "t.json: a: is not a known field");
    // The same empty text is refused by default, as the "blank text" case shows. It passes only
    // when blanks are allowed explicitly.
    EXPECT_EQ(failure(R"({"a": ""})", [](JsonValue& r) { r.text("a", Blank::Allowed); }), "");
}

TEST(JsonValue, TheErrorCarriesItsParts) {
    try {
        parseJson(R"({"a": {"b": true}})", "f.json").object("a").number("b", 0, 1);
        // Reached only if nothing was thrown. FAIL() returns from the test, so it cannot end up in
        // the catch below.
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "f.json");
        EXPECT_EQ(e.place(), "a.b");
        EXPECT_EQ(e.problem(), "must be a number, not true");
    }
}

TEST(JsonFile, HostileTextEndsInACleanMessage) {
    // Placed inside texts that do not parse, to show that the messages give a position and never
    // quote the content.
    const std::string secret = "SECRET-do-not-print";
    // The brackets balance, so depth is the only fault. Each bracket is one character, so level
    // 101 opens at column 101, where reading has to stop instead of going on through all 100000.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObjects = [] {
        std::string s;
        // Each level adds five characters, so the 101st brace stands at column 100 * 5 + 1 = 501,
        // as the message below expects.
        for (int i = 0; i < 5000; ++i) s += "{\"k\":";
        return s + "1" + std::string(5000, '}');
    }();
    struct Case {
        std::string text, message;
    };
    // Columns count from 1. A syntax fault is placed at the unexpected character, or one past the
    // end when the text stops early: 7 characters and the 19 of the secret give column 27. A
    // number that is too large is placed at its first character, the minus sign included.
    const std::vector<Case> cases = {
        {"{\"a\": 1,\n \"key\": \"" + secret + "\" oops}", "t.json: line 2, column 31: not valid JSON"},
        {"{\"a\": \"" + secret, "t.json: line 1, column 27: not valid JSON"},
        {"{\"a\": [1, 1e999]}", "t.json: line 1, column 11: holds a number too large to read"},
        {"{\"a\": -1E+400}", "t.json: line 1, column 7: holds a number too large to read"},
        {deep, "t.json: line 1, column 101: nests deeper than 100 levels"},
        {deepObjects, "t.json: line 1, column 501: nests deeper than 100 levels"},
        {"", "t.json: line 1, column 1: not valid JSON"},
    };
    for (const Case& c : cases) {
        const std::string message = failure(c.text, [](JsonValue&) {});
        // The label is cut to 60 characters because some of these texts are up to 200000
        // characters long.
        EXPECT_EQ(message, c.message) << c.text.substr(0, 60);
        // Checked apart from the equality above, so that editing an expected message cannot let
        // the content slip into it.
        EXPECT_EQ(message.find(secret), std::string::npos);
    }
    // What is not too deep or too large still reads: brackets inside texts, the deepest allowed
    // nesting, a number that merely underflows.
    EXPECT_EQ(failure("{\"a\": \"" + std::string(500, '[') + "\\\"\"}", [](JsonValue& r) { r.text("a"); }), "");
    // The limit is inclusive: 100 levels read, while the longer texts above fail at the 101st.
    EXPECT_EQ(failure(std::string(100, '[') + std::string(100, ']'), [](JsonValue&) {}), "");
    // Too small reads as zero, whereas too large is an error. The value is checked inside the
    // reader because failure() reports only messages.
    EXPECT_EQ(failure("{\"a\": 1e-400}", [](JsonValue& r) { EXPECT_EQ(r.number("a", -1, 1), 0.0); }), "");
}

TEST(JsonFile, AFileThatCannotBeReadIsNamed) {
    testsupport::TempFolder folder;
    const auto message = [](const std::filesystem::path& p) {
        try {
            readJsonFile(p);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message(folder / "none.json"), (folder / "none.json").string() + ": cannot be read");
    // A folder does exist at this path, so testing for existence alone would not catch it.
    EXPECT_EQ(message(folder.path()), folder.path().string() + ": cannot be read");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(folder / "good.json") << R"({"n": 3})";
    EXPECT_EQ(readJsonFile(folder / "good.json").integer("n", 0, 5), 3);
}

TEST(ContentFolder, TheEnvironmentThenTheInstalledFolderThenTheSourceTree) {
    testsupport::TempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    const std::filesystem::path builtIn = "/src/busgame/data";
    // The program file itself is never created. Its path serves only to find "share/busgame/data"
    // next to the "bin" folder that holds it.
    const std::filesystem::path program = prefix / "bin" / "busgame";
    // Built, not installed: nothing beside the program.
    EXPECT_EQ(contentFolder(nullptr, program, builtIn), builtIn);
    // An empty setting counts as not set, and an empty program path below simply rules out the
    // installed folder.
    EXPECT_EQ(contentFolder("", program, builtIn), builtIn);
    EXPECT_EQ(contentFolder(nullptr, "", builtIn), builtIn);
    // The calls before and after this line have the same arguments. The answer changes because the
    // folder now exists on disk.
    std::filesystem::create_directories(prefix / "share" / "busgame" / "data");
    EXPECT_EQ(contentFolder(nullptr, program, builtIn), prefix / "share" / "busgame" / "data");
    EXPECT_EQ(contentFolder("/elsewhere", program, builtIn), "/elsewhere");
}

}  // namespace
