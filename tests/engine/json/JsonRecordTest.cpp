/*
 * Checks how plain structs are turned into JSON text and back. Each struct sets kRecord and lists
 * its fields in an ENGINE_TYPE block, and JsonRecord walks that list in both directions. Text that
 * cannot be parsed raises ArgumentException, while a value that does not fit its field, or cannot
 * be written, raises ContentError.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/reflect/TypeInfo.h"

using engine::ArgumentException;
using engine::ContentError;
using engine::JsonRecord;

namespace {

struct Inner {
  static constexpr bool kRecord = true;
  int id = 0;
  std::string label;
};

struct Sample {
  static constexpr bool kRecord = true;
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string name;
  std::vector<int> values;
  Inner inner;
  std::vector<Inner> items;
};

// Refreshes `stamp` before writing and counts reads.
struct Hooked {
  static constexpr bool kRecord = true;
  int value = 0;
  // Mutable because the hook that refreshes it is const, as is the record being written.
  mutable int stamp = 0;
  // Left out of the ENGINE_TYPE list, so it never appears in the JSON.
  int reads = 0;
  void OnBeforeSerialize() const { stamp = value * 10; }
  void OnAfterDeserialize() { ++reads; }
};

struct Floats {
  static constexpr bool kRecord = true;
  float f = 0;
};

// One field per integer range, so the limits of each can be tested separately.
struct Ints {
  static constexpr bool kRecord = true;
  int i = 0;
  unsigned char b = 0;
  long long l = 0;
};

}  // namespace

// The strings are the names used in the JSON, and the order of the Field calls is the order of the
// output.
ENGINE_TYPE(Inner) { t.Field("id", &Inner::id).Field("label", &Inner::label); }
ENGINE_TYPE(Sample) {
  t.Field("count", &Sample::count)
      .Field("speed", &Sample::speed)
      .Field("on", &Sample::on)
      .Field("name", &Sample::name)
      .Field("values", &Sample::values)
      .Field("inner", &Sample::inner)
      .Field("items", &Sample::items);
}
ENGINE_TYPE(Hooked) { t.Field("value", &Hooked::value).Field("stamp", &Hooked::stamp); }
ENGINE_TYPE(Floats) { t.Field("f", &Floats::f); }
ENGINE_TYPE(Ints) { t.Field("i", &Ints::i).Field("b", &Ints::b).Field("l", &Ints::l); }

namespace {

TEST(JsonRecordTest, WritesCompactInDeclarationOrder) {
  Sample s;
  s.count = -3;
  s.speed = 0.8f;
  s.on = true;
  // The quote and the backslash are escaped; the slash and the ü are written as they are.
  s.name = "a\"b\\c/ü";
  s.inner = {7, "x"};
  s.items = {{1, "p"}, {2, "q"}};
  EXPECT_EQ(JsonRecord::ToJson(s),
            R"({"count":-3,"speed":0.8,"on":true,"name":"a\"b\\c/ü","values":[],"inner":{"id":7,"label":"x"},)"
            R"("items":[{"id":1,"label":"p"},{"id":2,"label":"q"}]})");
}

TEST(JsonRecordTest, FloatsAreShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers keep a ".0", and negative zero keeps its sign.
  for (auto c : {Case{0.8f, R"({"f":0.8})"}, Case{1.0f, R"({"f":1.0})"}, Case{-0.0f, R"({"f":-0.0})"},
                 Case{0.1f, R"({"f":0.1})"}, Case{16777216.0f, R"({"f":16777216.0})"}}) {
    Floats r{c.value};
    EXPECT_EQ(JsonRecord::ToJson(r), c.text);
  }
  for (float v : {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f, 123456.789f, -2.5e-20f}) {
    Floats back = JsonRecord::FromJson<Floats>(JsonRecord::ToJson(Floats{v}));
    // Compared exactly, since the text must lead back to the very same float, even for the largest
    // and the smallest denormal value.
    EXPECT_EQ(back.f, v) << JsonRecord::ToJson(Floats{v});
  }
}

TEST(JsonRecordTest, ReadsAnyNumberForm) {
  // 0.80000001 is not the decimal the writer produces, but the float nearest to it is still 0.8f.
  for (const char* text : {R"({"f":0.8})", R"({"f":8e-1})", R"({"f":0.80000001})", R"({"f":80E-2})"})
    EXPECT_EQ(JsonRecord::FromJson<Floats>(text).f, 0.8f) << text;
  EXPECT_EQ(JsonRecord::FromJson<Floats>(R"({"f":1})").f, 1.0f);
  // A fraction or exponent is fine for an integer field as long as the value is whole; 1.5 is
  // rejected in the next test.
  EXPECT_EQ(JsonRecord::FromJson<Ints>(R"({"i":1.0,"b":2e0})").i, 1);
  EXPECT_EQ(JsonRecord::FromJson<Ints>(R"({"l":-9223372036854775808})").l, std::numeric_limits<long long>::min());
}

TEST(JsonRecordTest, RejectsOutOfRangeAndWrongKinds) {
  // Mostly values one step outside the range: an int ends at 2147483647 and the byte holds 0 to
  // 255. The quoted "1" shows that text is not converted to a number.
  for (const char* text : {R"({"i":2147483648})", R"({"i":-2147483649})", R"({"i":1.5})", R"({"b":256})",
                           R"({"b":-1})", R"({"i":"1"})", R"({"l":9223372036854775808})"})
    EXPECT_THROW(JsonRecord::FromJson<Ints>(text), ContentError) << text;
  // The largest float is about 3.4028235e38, so this would become infinity; it is an error
  // instead.
  EXPECT_THROW(JsonRecord::FromJson<Floats>(R"({"f":3.5e38})"), ContentError);
  EXPECT_EQ(JsonRecord::FromJson<Floats>(R"({"f":3.4028235e38})").f, std::numeric_limits<float>::max());
  EXPECT_THROW(JsonRecord::FromJson<Sample>(R"({"values":{}})"), ContentError);
  EXPECT_THROW(JsonRecord::FromJson<Sample>(R"([])"), ContentError);
}

TEST(JsonRecordTest, ToleratesMissingNullAndUnknownMembers) {
  // The byte order mark is a separate literal because escapes are not processed inside a raw
  // string. A null leaves the list empty, and the unknown member is skipped with everything nested
  // in it.
  Sample s = JsonRecord::FromJson<Sample>("\xEF\xBB\xBF" R"({"extra":[1,{"x":2}],"values":null,"count":4})");
  EXPECT_EQ(s.count, 4);
  EXPECT_TRUE(s.values.empty());
  EXPECT_TRUE(s.items.empty());
  EXPECT_EQ(JsonRecord::FromJson<Sample>(R"({"inner":{"id":3,"zzz":1}})").inner.id, 3);
}

TEST(JsonRecordTest, EmptyOrMalformedTextIsAParseError) {
  // Besides empty text, this covers a trailing comma, text after the object, and invalid UTF-8
  // inside a string.
  for (const char* text : {"", "   \n", "\xEF\xBB\xBF", "{", R"({"count":1,})", "{} x", "{\"name\":\"\xFF\"}", "nan"})
    EXPECT_THROW(JsonRecord::FromJson<Sample>(text), ArgumentException) << text;
}

TEST(JsonRecordTest, UnwritableValuesThrow) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
    EXPECT_THROW(JsonRecord::ToJson(Floats{bad}), ContentError);
  Sample s;
  // Only the second item is bad, so the path in the message must carry its index, counted from
  // zero.
  s.items = {{1, "ok"}, {2, "bad\xC3"}};
  try {
    JsonRecord::ToJson(s);
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "items[1].label: text is not valid UTF-8");
  }
  try {
    JsonRecord::ToJson(Floats{std::numeric_limits<float>::infinity()});
  } catch (const ContentError& e) {
    // A field of the outermost record is named without any prefix.
    EXPECT_STREQ(e.what(), "f: float value is Infinity.");
  }
}

TEST(JsonRecordTest, HooksRunAroundWriteAndRead) {
  Hooked h;
  h.value = 4;
  // The stamp starts at 0, so 40 proves the hook ran before the fields were written.
  EXPECT_EQ(JsonRecord::ToJson(h), R"({"value":4,"stamp":40})");
  Hooked back = JsonRecord::FromJson<Hooked>(R"({"value":2})");
  EXPECT_EQ(back.reads, 1);
  EXPECT_EQ(back.value, 2);
}

}  // namespace
