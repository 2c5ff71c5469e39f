// What every file of the game goes through before it is read: the texts the parser would take
// quietly, or that would crash whatever shows them later.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/JsonText.h"
#include "engine/storage/JsonUtility.h"

namespace {

using engine::JsonError;
using engine::JsonText;

// Nested(2) gives [[1]]: the inner text sits below that many lists.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

// NestedObjects(2) gives {"a":{"a":1}}, the same depth built from objects.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(size_t(depth), '}');
}

// Each is refused with a short message; none may crash, hang or quote itself whole.
TEST(JsonText, RefusesWhatTheParserWouldTakeOrChokeOn) {
    const std::string tenMegabytes(10 << 20, 'x');
    // The first text is both too deep and unclosed, and the depth must be what is reported. The
    // NUL texts need explicit lengths to keep the NUL in the string: {"level":2} takes 11 bytes,
    // so the NUL is byte 12, counting from one. 1e400 lies past the largest double, about 1.8e308.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"100,000 levels of lists", "{\"level\":" + std::string(100000, '[') + "}", "nested deeper than 64"},
        {"deep but closed", Nested(5000), "nested deeper than 64"},
        {"deep objects", NestedObjects(5000), "nested deeper than 64"},
        {"a NUL byte before more text", std::string("{\"level\":2}\0garbage", 20), "a NUL byte at byte 12"},
        {"a NUL byte at the end", std::string("{\"level\":2}\0", 12), "a NUL byte"},
        {"a number beyond a double", R"({"mass": 1e400})", "number overflow"},
        {"a 10 MB string cut off", "{\"name\":\"" + tenMegabytes, "not valid JSON at byte"},
        {"a 10 MB bad literal", "{\"name\":" + tenMegabytes + "}", "not valid JSON at byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            JsonText::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // Holds for the 10 MB inputs too; the printed part is cut so that a failing check
            // doesn't flood the output.
            EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
        }
    }
}

TEST(JsonText, TakesNestingUpToTheLimitAndOrdinaryFiles) {
    // The limit itself is still accepted: 64 levels pass and 65 are refused.
    EXPECT_NO_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth)));
    EXPECT_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth + 1)), JsonError);
    auto j = JsonText::Parse(R"({"a":[1,2,{"b":"\u00fc"}],"c":1.5e300,"d":null})");
    // The raw string leaves the escape to the parser, which turns it into the two UTF-8 bytes of
    // one character.
    EXPECT_EQ(j["a"][2]["b"], "\xc3\xbc");
    EXPECT_DOUBLE_EQ(j["c"].get<double>(), 1.5e300);
}

TEST(JsonText, QuotesAndDescriptionsStayShort) {
    EXPECT_EQ(JsonText::Quote("Hover"), "'Hover'");
    const std::string longText(1 << 20, 'y');
    // The first 40 bytes are kept, and the count gives the full length, 1 << 20.
    EXPECT_EQ(JsonText::Quote(longText), "'" + std::string(40, 'y') + "...' (1048576 bytes)");
    // A cut never splits a character: 39 x, then a two-byte character across the 40th byte.
    EXPECT_EQ(JsonText::Quote(std::string(39, 'x') + "\xc3\xbc" + "tail"),
              "'" + std::string(39, 'x') + "...' (45 bytes)");
    EXPECT_EQ(JsonText::Describe(nlohmann::json(longText)), JsonText::Quote(longText));
    EXPECT_EQ(JsonText::Describe(nlohmann::json::parse("[1,[2],3]")), "a list of 3 items");
    EXPECT_EQ(JsonText::Describe(nlohmann::json::parse(R"({"a":1})")), "an object of 1 keys");
    EXPECT_EQ(JsonText::Describe(nlohmann::json(2.5)), "2.5");
}

// Records read through JsonUtility: wrong kinds and ranges are named without the value whole.
struct Car {
    std::string name;
    float grip = 0.1f;
    int money = 0;
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("grip", grip);
        v("money", money);
    }
};

TEST(JsonText, RecordErrorsQuoteAShortPrefix) {
    const std::string huge(10 << 20, 'z');
    // The name case holds 61 lists in an object, 62 levels, so it stays under the depth limit and
    // fails on the field's kind; the count in its message is of the outer list's items, here 1.
    // 1e300 fits a double but not a float, whose largest value is about 3.4028e38, so -3.5e38 is
    // just out of range as well.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"{\"money\":\"" + huge + "\"}", "field 'money': expected an integer, found 'zzzz"},
        {"{\"name\":[" + std::string(60, '[') + std::string(60, ']') + "]}",
         "field 'name': expected a string, found a list of 1 items"},
        {R"({"grip":1e300})", "field 'grip': the number 1e+300 is out of range"},
        {R"({"grip":-3.5e38})", "out of range"},
    };
    for (const Case& c : cases) {
        try {
            engine::JsonUtility::FromJson<Car>(c.text);
            ADD_FAILURE() << "accepted " << c.text.substr(0, 80);
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
    // Just inside the float range: the range check must not refuse large values short of the
    // limit.
    EXPECT_EQ(engine::JsonUtility::FromJson<Car>(R"({"grip":3.4e38})").grip, 3.4e38f);
}

}  // namespace
