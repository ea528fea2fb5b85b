#include "cli/JsonObjectReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// "key=kind:text" for each member read.
std::vector<std::string> Members(std::string_view json, std::string* problem = nullptr) {
  std::vector<std::string> members;
  std::string p;
  const bool ok = ReadJsonObject(
      json,
      [&members](const TJsonMember& m) {
        static constexpr const char* kKinds[] = {"string", "number", "true", "false", "null", "object", "array"};
        members.push_back(std::string(m.Key) + "=" + kKinds[static_cast<int>(m.Kind)] + ":" + std::string(m.Text));
      },
      p);
  if (problem != nullptr) *problem = ok ? "" : p;
  return members;
}

TEST(JsonObjectReader, HandsOverEveryMemberWithNumbersAsWritten) {
  const std::string json =
      " {\"a\": \"x\\\"y\\\\z\\u00b0\\ud83d\\ude00\\n\", \"b\": 72.60, \"c\": -0, \"d\": 1.5e2, \"e\": 25E-3,"
      "\"f\": 1e+0, \"g\": true, \"h\": false, \"i\": null, \"j\": {\"k\": [1, {\"l\": []}]}, \"m\": [ ], "
      "\"\": 0.000001} \r\n";
  EXPECT_EQ(Members(json), (std::vector<std::string>{
                               "a=string:x\"y\\z\xC2\xB0\xF0\x9F\x98\x80\n",
                               "b=number:72.60",
                               "c=number:-0",
                               "d=number:150",
                               "e=number:0.025",
                               "f=number:1",
                               "g=true:",
                               "h=false:",
                               "i=null:",
                               "j=object:{\"k\": [1, {\"l\": []}]}",
                               "m=array:[ ]",
                               "=number:0.000001",
                           }));
  EXPECT_TRUE(Members("{}").empty());
  EXPECT_EQ(Members("{\"n\":-12.5E+1}"), std::vector<std::string>{"n=number:-125"});
  EXPECT_EQ(Members("{\"n\":0.5e-2}"), std::vector<std::string>{"n=number:0.005"});
}

// What is not one JSON object is refused, saying where; every text refused
// here is refused by nlohmann-json too, and every one accepted is an object there.
TEST(JsonObjectReader, RefusesAllButOneObject) {
  const struct {
    std::string_view Json;
    std::string_view Problem;
  } cases[] = {
      {"", "is not JSON: no text at character 1"},
      {"[1, 2]", "is not a JSON object"},
      {"\"text\"", "is not a JSON object"},
      {"12", "is not a JSON object"},
      {"not json", "is not JSON: an unknown word at character 1"},
      {"{\"a\": 1", "is not JSON: a missing comma or } at character 8"},
      {"{\"a\" 1}", "is not JSON: a missing colon at character 6"},
      {"{\"a\": 01}", "is not JSON: a missing comma or } at character 8"},
      {"{\"a\": 1.}", "is not JSON: a number without digits after its full stop at character 9"},
      {"{\"a\": .5}", "is not JSON: an unexpected character at character 7"},
      {"{\"a\": +5}", "is not JSON: an unexpected character at character 7"},
      {"{\"a\": 1e}", "is not JSON: a number without digits in its exponent at character 9"},
      {"{\"a\": \"x\ty\"}", "is not JSON: a control character in a string at character 10"},
      {"{\"a\": \"\\x\"}", "is not JSON: an unknown escape at character 9"},
      {"{\"a\": \"\\ud800\"}", "is not JSON: a lone surrogate at character 14"},
      {"{\"a\": \"\\u12\"}", "is not JSON: a \\u escape that is not 4 hex digits at character 12"},
      {"{\"a\": \"open", "is not JSON: an unfinished string at character 12"},
      {"{\"a\": [1 2]}", "is not JSON: a missing comma or ] at character 10"},
      {"{\"a\": tru}", "is not JSON: an unknown word at character 7"},
      {"{\"a\": 1,}", "is not JSON: a missing string at character 9"},
      {"{\"a\": 1} x", "is not JSON: more text after the object at character 10"},
      {"{a: 1}", "is not JSON: a missing string at character 2"},
  };
  for (const auto& c : cases) {
    std::string problem;
    Members(c.Json, &problem);
    EXPECT_EQ(problem, c.Problem) << c.Json;
    const bool object = nlohmann::json::accept(c.Json) && nlohmann::json::parse(c.Json).is_object();
    EXPECT_FALSE(object) << c.Json;
  }
  // Nesting has a limit, so that no input exhausts the stack.
  std::string problem;
  Members("{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", &problem);
  EXPECT_EQ(problem.substr(0, 39), "is not JSON: values nested too deep at ");
}

TEST(JsonObjectReader, StringsAreWrittenBackEscaped) {
  std::string out;
  AppendJsonString(out,
                   "44\xC2\xB0"
                   "27'51\"N\\\n\x01");
  EXPECT_EQ(out,
            "\"44\xC2\xB0"
            "27'51\\\"N\\\\\\n\\u0001\"");
  EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(),
            "44\xC2\xB0"
            "27'51\"N\\\n\x01");
}

}  // namespace
