// #include of C++ headers and #define in resource scripts, and the self-contained copy the
// program gets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/user/resource_script.h"

namespace {

// Headers in memory, found beside the file that includes them, then at the top.
ResourceHeaderReader Headers(std::map<std::string, std::string> files) {
  // The reader keeps its own copy of the map. It fills path and text only when a place matches and
  // returns false otherwise, which the parser reports as a header it cannot find.
  return [files](const std::string& name, const std::string& from, std::string* path,
                 std::string* text) {
    // Everything through the last '/', so "app/ids.h" gives "app/". With no '/', find_last_of
    // returns npos, npos + 1 wraps to 0 and dir is empty, so both places below are the bare name.
    const std::string dir = from.substr(0, from.find_last_of('/') + 1);
    // Beside the includer first, then from the top: "more.h" included by "app/ids.h" is found as
    // "app/more.h".
    for (const std::string& place : {dir + name, name}) {
      auto it = files.find(place);
      if (it != files.end()) {
        *path = place;
        *text = it->second;
        return true;
      }
    }
    return false;
  };
}

const std::map<std::string, std::string> kIdHeaders = {
    {"app/ids.h", R"(// Ids. A C++ header: only its #define lines count.
#pragma once
#include <cstdint>
#include "more.h"
#define APP_IDS_H
#define CM_OPEN 10
#define CM_NEXT (CM_OPEN + 1)   // a name defined before
/* a comment that hides
#define CM_OPEN 99
*/
constexpr const char* kText = "/* not a comment";
constexpr std::int32_t kOther = CM_OPEN;
  #  define CM_LAST CM_MORE | 0x100
)"},
    {"app/more.h", "#define CM_MORE 7\n"},
};

const char kScript[] = R"(// menu
#include "app/ids.h"
#define CM_CLOSE CM_NEXT + 1
M MENU
{
  MENUITEM "&Open", CM_OPEN
  MENUITEM "&Next", CM_NEXT
  MENUITEM "&Close", CM_CLOSE
  MENUITEM "&More", CM_MORE
  MENUITEM "&Last", CM_LAST
}
)";

std::vector<int> MenuIds(const ResourceSet& set) {
  std::vector<int> ids;
  for (const MenuItemResource& item : set.menus.at(0).items) {
    ids.push_back(item.id);
  }
  return ids;
}

TEST(ResourceInclude, HeaderDefinesReachTheScriptAndTheCopyParsesTheSameWithoutThem) {
  ResourceSet set;
  ResourceScriptError error;
  std::vector<ResourceIncludeExpansion> expansions;
  ASSERT_TRUE(ParseResourceScript(kScript, set, &error, Headers(kIdHeaders), &expansions))
      << FormatResourceScriptError("test.rc", error);
  EXPECT_EQ(MenuIds(set), (std::vector<int>{10, 11, 12, 7, 0x107}));

  // One expansion for the script's one #include, though app/ids.h itself includes more.h.
  ASSERT_EQ(expansions.size(), 1u);
  EXPECT_EQ(expansions[0].line, 2);
  using Defines = std::vector<std::pair<std::string, std::int64_t>>;
  // Defines come in the order they were met, so CM_MORE is first because more.h is included before
  // the header's own #define lines. APP_IDS_H, which has no value, is absent, and the script's
  // CM_CLOSE is not part of the expansion.
  EXPECT_EQ(expansions[0].defines,
            (Defines{{"CM_MORE", 7}, {"CM_OPEN", 10}, {"CM_NEXT", 11}, {"CM_LAST", 0x107}}));

  // The copy holds the header's values in place of the #include, so it parses with no header
  // reader.
  const std::string copy = InlineResourceIncludes(kScript, expansions);
  EXPECT_EQ(copy.find("#include"), std::string::npos) << copy;
  ResourceSet again;
  ASSERT_TRUE(ParseResourceScript(copy, again, &error)) << copy;
  EXPECT_EQ(MenuIds(again), MenuIds(set));

  // The copy keeps the script's line numbers: a fault after the #include is on the same line.
  const std::string broken = std::string(kScript) + "\nX MENU { @ }\n";
  std::vector<ResourceIncludeExpansion> brokenExpansions;
  ResourceSet partial;
  ASSERT_FALSE(
      ParseResourceScript(broken, partial, &error, Headers(kIdHeaders), &brokenExpansions));
  EXPECT_EQ(error.line, 13);
  ResourceSet partialCopy;
  ASSERT_FALSE(
      ParseResourceScript(InlineResourceIncludes(broken, brokenExpansions), partialCopy, &error));
  EXPECT_EQ(error.line, 13);
}

TEST(ResourceInclude, FaultsNameTheFileAndLine) {
  // An empty file means the fault lies in the script itself.
  struct Case {
    const char* script;
    std::map<std::string, std::string> headers;
    const char* file;
    int line;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"// x\n#include \"nope.h\"\n", {}, "", 2, "cannot find the header \"nope.h\""},
      {"#define A 1\n#define B C + 1\n", {}, "", 2, "unknown name 'C'"},
      {"#include \"h.h\"\n",
       {{"h.h", "// ids\n\n#define A MISSING\n"}},
       "h.h",
       3,
       "unknown name 'MISSING'"},
      {"#include \"a.h\"\n",
       {{"a.h", "#define A 1\n#include \"b.h\"\n"}, {"b.h", "\n#include \"a.h\"\n"}},
       "b.h",
       2,
       "the headers include each other: a.h -> b.h -> a.h"},
      {"#include \"h.h\"\n#define A 2\n",
       {{"h.h", "#define A 1\n"}},
       "",
       2,
       "A is already defined differently"},
      {"\n#include <windows.h>\n", {}, "", 2, "unexpected character '<'"},
      {"#include\n", {}, "", 1, "expected a header name in double quotes after #include"},
      {"#include \"h.h\" 5\n", {{"h.h", ""}}, "", 1, "unexpected '5' after the header name"},
      {"#include \"h.h\"\n",
       {{"h.h", "int x;\n#define A 'ab'\n"}},
       "h.h",
       2,
       "a character is written as one character between single quotes"},
      {"#define\n", {}, "", 1, "expected a name after #define"},
      {"#define A 1 2\n", {}, "", 1, "unexpected '2' after the value of A"},
      {"#undef A\n", {}, "", 1, "unsupported directive '#undef'"},
      {"#line x\n", {}, "", 1, "#line takes a line number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ResourceSet set;
    ResourceScriptError error;
    EXPECT_FALSE(ParseResourceScript(c.script, set, &error, Headers(c.headers)));
    EXPECT_EQ(error.file, c.file);
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
  ResourceScriptError error;
  ResourceSet set;
  EXPECT_FALSE(ParseResourceScript("#include \"h.h\"\n", set, &error));
  EXPECT_NE(error.message.find("headers are read by the resource compiler"), std::string::npos)
      << error.message;
  // A file named in the error takes the place of the script's name.
  EXPECT_EQ(FormatResourceScriptError("ryda.rc", ResourceScriptError{3, "bad", "ids.h"}),
            "ids.h:3: bad");
}

}  // namespace
