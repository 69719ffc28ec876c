#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // The international settings come from the host locale when win.ini has none; the tests start
  // from the C locale's, whatever the machine's, and set a locale where they test one.
  for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LC_TIME", "LC_NUMERIC"}) {
    unsetenv(name);
  }
  setenv("LANG", "C", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
