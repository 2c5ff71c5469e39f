/*
 * Checks the conversion between records and JSON text. A record hands its fields to a visitor
 * through VisitFields, and the same method serves for writing and for reading; the key strings
 * given there decide the JSON keys and their order. Field initialisers act as the defaults for
 * keys the text lacks. Nested records and lists of records are converted the same way, and text
 * that doesn't fit the record throws JsonError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/JsonUtility.h"

namespace {

enum class Colour { Red = 0, Green = 1, Blue = 2 };

struct Wheel {
    int size = 16;
    template <class V>
    void VisitFields(V& v) {
        v("size", size);
    }
};

struct Base {
    int version = 0;
    template <class V>
    void VisitFields(V& v) {
        v("version", version);
    }
};

struct Car : Base {
    std::string name = "pursuit";
    int money = 0;
    bool fast = true;
    float grip = 0.1f;
    Colour colour = Colour::Green;
    std::vector<Wheel> wheels;
    template <class V>
    void VisitFields(V& v) {
        // Comes first so that the base's key leads the object; without it version would be neither
        // written nor read.
        Base::VisitFields(v);
        v("name", name);
        v("money", money);
        v("fast", fast);
        v("grip", grip);
        v("colour", colour);
        v("wheels", wheels);
    }
};

using engine::JsonUtility;

TEST(JsonUtility, WritesCompactlyInDeclarationOrderBaseFirst) {
    Car car;
    car.version = 3;
    car.wheels = {Wheel{15}, Wheel{17}};
    EXPECT_EQ(
        JsonUtility::ToJson(car),
        R"({"version":3,"name":"pursuit","money":0,"fast":true,"grip":0.1,"colour":1,"wheels":[{"size":15},{"size":17}]})");
}

TEST(JsonUtility, RoundTripsEveryFieldKind) {
    Car car;
    car.version = -4;
    car.name = "quote \" and ünïcode";
    car.money = 2147483647;
    car.fast = false;
    car.grip = 0.7f;
    car.colour = Colour::Blue;
    car.wheels = {Wheel{1}};
    Car back = JsonUtility::FromJson<Car>(JsonUtility::ToJson(car));
    EXPECT_EQ(back.version, -4);
    EXPECT_EQ(back.name, car.name);
    EXPECT_EQ(back.money, 2147483647);
    EXPECT_FALSE(back.fast);
    // Exact equality holds because the written form of 0.7f reads back to the same float.
    EXPECT_EQ(back.grip, 0.7f);
    EXPECT_EQ(back.colour, Colour::Blue);
    ASSERT_EQ(back.wheels.size(), 1u);
    EXPECT_EQ(back.wheels[0].size, 1);
}

TEST(JsonUtility, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // The wheel has no known key, yet it still makes a list item, with its default size of 16.
    Car car = JsonUtility::FromJson<Car>(R"({"money":50,"turbo":true,"wheels":[{"spokes":5}]})");
    EXPECT_EQ(car.money, 50);
    EXPECT_EQ(car.name, "pursuit");
    EXPECT_TRUE(car.fast);
    ASSERT_EQ(car.wheels.size(), 1u);
    EXPECT_EQ(car.wheels[0].size, 16);
}

TEST(JsonUtility, RejectsBrokenTextAndValuesOfTheWrongKind) {
    // Cut to 32 bits, 4294967296 would become 0 and -2147483649 would become 2147483647, so both
    // must be refused rather than stored.
    const char* cases[] = {
        "",                          // empty
        "{\"money\":",               // cut short
        "[1,2]",                     // not an object
        R"({"money":"lots"})",       // string for an integer
        R"({"money":1.5})",          // fraction for an integer
        R"({"money":true})",         // boolean for an integer
        R"({"money":4294967296})",   // past 32 bits
        R"({"money":-2147483649})",  // below 32 bits
        R"({"fast":1})",             // number for a boolean
        R"({"grip":"high"})",        // string for a float
        R"({"name":3})",             // number for a string
        R"({"wheels":{}})",          // object for a list
        R"({"wheels":[3]})",         // number for a record
    };
    for (const char* text : cases) {
        EXPECT_THROW(JsonUtility::FromJson<Car>(text), engine::JsonError) << text;
    }
}

TEST(JsonUtility, FloatsAreWrittenInTheirShortestForm) {
    struct Cases {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1.0"}, {0.1f, "0.1"}, {0.25f, "0.25"}, {-3.3f, "-3.3"}, {1e-7f, "1e-07"}};
    // Widened to a double, 0.1f would print as 0.10000000149011612; the short form has just enough
    // digits to give the same float again. A whole number keeps its .0.
    for (auto c : cases) EXPECT_EQ(JsonUtility::ToValue(c.value).dump(), c.text) << c.value;
}

}  // namespace
