// A call the layer does not implement says so on stderr once in a run, with no channel on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/user.h"
#include "tests/support/trace_capture.h"

TEST(FixmeTest, AnUnimplementedCallSaysSoOncePerFunctionWithNoChannelOn) {
  TraceForgetFixmesForTesting();
  const std::string said = test_support::TracedStderr("", [] {
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    EXPECT_EQ(GetSystemMetrics(9998), 0);
    EXPECT_EQ(GetSysColor(999), RGB(0, 0, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  });
  EXPECT_EQ(test_support::LinesStartingWith(said, "fixme:"),
            (std::vector<std::string>{
                "fixme:GetSystemMetrics: metric 9999 is not implemented, 0 returned",
                "fixme:GetSysColor: colour 999 is not implemented, black returned",
            }))
      << said;
  EXPECT_EQ(test_support::TracedStderr("all", [] { GetSystemMetrics(9999); }), "");
}
