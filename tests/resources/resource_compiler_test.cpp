// The build tool that checks a script and writes the source that embeds it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/host_files.h"

namespace {

namespace fs = std::filesystem;

class ResourceCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ryda_rc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    test_support::WriteHostFile(dir_ / name, text);
  }
  static std::string Read(const fs::path& path) { return test_support::ReadHostFile(path); }
  // Runs the tool on `script`, writing OUTPUT.cpp; returns its exit status, stderr in `errors`.
  // Headers are also looked for under `root`, a folder of the test's directory, when given.
  int Compile(const std::string& script, std::string& errors, const std::string& root = {}) {
    std::string command = std::string("'") + RYDA_RC_TOOL + "' '" + (dir_ / script).string() +
                          "' '" + (dir_ / "out.cpp").string() + "'" +
                          (root.empty() ? "" : " '" + (dir_ / root).string() + "'") + " 2> '" +
                          (dir_ / "stderr.txt").string() + "'";
    int status = std::system(command.c_str());
    errors = Read(dir_ / "stderr.txt");
    return status;
  }

  fs::path dir_;
};

TEST_F(ResourceCompilerTest, BadScriptFailsWithFileAndLineAndWritesNothing) {
  Write("bad.rc", "// menu\nM MENU\n{\n  MENUITEM \"x\" 5\n}\n");
  std::string errors;
  EXPECT_NE(Compile("bad.rc", errors), 0);
  EXPECT_NE(errors.find("bad.rc:4: expected ',' after the item's text"), std::string::npos)
      << errors;
  EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
}

TEST_F(ResourceCompilerTest, GoodScriptBecomesARegisteringSourceWithEveryByte) {
  Write("good.rc", "STRINGTABLE { 1, \"caf\xE9\" }\n");
  std::string errors;
  ASSERT_EQ(Compile("good.rc", errors), 0) << errors;
  std::string source = Read(dir_ / "out.cpp");
  EXPECT_NE(source.find("RegisterResourceScript("), std::string::npos);
  EXPECT_NE(source.find("\"good.rc\""), std::string::npos);
  // "STRINGTABLE" starts with S (83), T (84); the byte 0xE9 is kept as 233.
  EXPECT_NE(source.find(" 83, 84, 82, 73, 78, 71,"), std::string::npos) << source;
  EXPECT_NE(source.find(" 233,"), std::string::npos);
}

TEST_F(ResourceCompilerTest, HeadersAreFoundBesideTheScriptThenAtTheRootAndPutIn) {
  fs::create_directories(dir_ / "src" / "app");
  Write("src/app/menu_ids.h", "#pragma once\n#define CM_OPEN 300\nconstexpr int kX = 1;\n");
  Write("ids.h", "#define CM_SAVE 301\n");
  Write("good.rc",
        "#include \"ids.h\"\n#include \"app/menu_ids.h\"\nSTRINGTABLE { CM_OPEN, \"o\" }\n");
  std::string errors;
  ASSERT_EQ(Compile("good.rc", errors, "src"), 0) << errors;
  // The program's copy holds the values, not the #include lines: "#define CM_OPEN 300".
  std::string source = Read(dir_ / "out.cpp");
  auto bytes = [](const std::string& text) {
    std::string list;
    for (char c : text) {
      // Appended, not added: GCC 12 at -O3 reports a false -Wrestrict in operator+(const char*,
      // std::string&&) (its bug 105329).
      list.append(" ").append(std::to_string(static_cast<unsigned char>(c))).append(",");
    }
    return list;
  };
  EXPECT_NE(source.find(bytes("CM_OPEN 300").substr(0, 40)), std::string::npos) << source;
  EXPECT_EQ(source.find(bytes("#incl").substr(0, 20)), std::string::npos);
  // The build learns which headers to watch.
  std::string depfile = Read(dir_ / "out.cpp.d");
  EXPECT_NE(depfile.find((dir_ / "ids.h").string()), std::string::npos) << depfile;
  EXPECT_NE(depfile.find((dir_ / "src/app/menu_ids.h").string()), std::string::npos) << depfile;

  Write("bad.h", "// ids\n#define CM_BAD CM_NOWHERE\n");
  Write("bad.rc", "// x\n#include \"bad.h\"\n");
  EXPECT_NE(Compile("bad.rc", errors, "src"), 0);
  EXPECT_NE(errors.find((dir_ / "bad.h").string() + ":2: unknown name 'CM_NOWHERE'"),
            std::string::npos)
      << errors;
  Write("missing.rc", "\n\n#include \"menu_ids.h\"\n");
  EXPECT_NE(Compile("missing.rc", errors, "src"), 0);
  EXPECT_NE(errors.find("missing.rc:3: cannot find the header \"menu_ids.h\""), std::string::npos)
      << errors;
}

}  // namespace
