/*
 * Pins the JSON form of two envelopes: one writes a list as "target", the other a map as parallel
 * "keys" and "values". A wrapper built on a shared pointer keeps that very container, so later
 * changes show in the next ToJson and the same pointer comes back out. Reading yields a container
 * that can be dereferenced even when the JSON names none.
 */
#include "pimzu/Utilities/Serialization.h"

#include <gtest/gtest.h>

#include "engine/json/JsonRecord.h"

using engine::JsonRecord;

namespace {

TEST(SerializationTest, ListEnvelopeWritesTheListItKeeps) {
  auto list = std::make_shared<std::vector<int>>();
  Serialization<int> wrapper(list);
  EXPECT_EQ(JsonRecord::ToJson(wrapper), R"({"target":[]})");
  list->push_back(1);
  list->push_back(2);
  EXPECT_EQ(JsonRecord::ToJson(wrapper), R"({"target":[1,2]})");
  EXPECT_EQ(wrapper.ToList(), list);
  EXPECT_EQ(JsonRecord::ToJson(Serialization<bool>(std::vector<bool>{false, true})), R"({"target":[false,true]})");
  EXPECT_EQ(JsonRecord::ToJson(Serialization<std::string>(std::vector<std::string>{"a\"b"})), R"({"target":["a\"b"]})");
  // A null list is refused on construction, so writing never meets one.
  EXPECT_THROW(Serialization<int>(std::shared_ptr<std::vector<int>>()), engine::ArgumentNullException);
}

TEST(SerializationTest, ListEnvelopeReadsBack) {
  EXPECT_EQ(*JsonRecord::FromJson<Serialization<float>>(R"({"target":[0.8,1]})").ToList(), (std::vector<float>{0.8f, 1.0f}));
  EXPECT_EQ(*JsonRecord::FromJson<Serialization<bool>>(R"({"target":[true]})").ToList(), std::vector<bool>{true});
  // A missing target and a null one both read as an empty list, not as a null pointer.
  EXPECT_TRUE(JsonRecord::FromJson<Serialization<int>>(R"({})").ToList()->empty());
  EXPECT_TRUE(JsonRecord::FromJson<Serialization<int>>(R"({"target":null})").ToList()->empty());
}

TEST(SerializationTest, DictionaryEnvelopeWritesKeysThenValues) {
  auto dict = std::make_shared<std::map<int, std::string>>();
  Serialization<int, std::string> wrapper(dict);
  EXPECT_EQ(JsonRecord::ToJson(wrapper), R"({"keys":[],"values":[]})");
  (*dict)[2] = "b";
  (*dict)[1] = "a";
  // Key 2 was inserted first, but std::map iterates in key order, and the values follow their
  // keys.
  EXPECT_EQ(JsonRecord::ToJson(wrapper), R"({"keys":[1,2],"values":["a","b"]})");
  EXPECT_EQ(wrapper.ToDictionary(), dict);
}

TEST(SerializationTest, DictionaryPairsUpToTheShorterList) {
  auto read = [](const char* text) { return *JsonRecord::FromJson<Serialization<int, std::string>>(text).ToDictionary(); };
  // Key 3 has no partner and is dropped without an error.
  EXPECT_EQ(read(R"({"keys":[1,2,3],"values":["a","b"]})"), (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
  EXPECT_TRUE(read(R"({"values":["a"]})").empty());
  try {
    // A repeated key throws; neither the first nor the last value wins quietly.
    read(R"({"keys":[1,1],"values":["a","b"]})");
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: 1");
  }
}

}  // namespace
