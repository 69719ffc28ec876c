// The layer's trace for people who debug it: RYDA_DEBUG names the channels to print on stderr, as
// a comma-separated list ("message,file", "all"); names not known are ignored with one warning.
// Off, a channel costs one test of its flag before anything is formatted (RYDA_TRACE below).
// Whatever RYDA_DEBUG says, a call the layer does not implement prints one "fixme:" line, once per
// function in a run (TraceFixme).
#pragma once

#include <array>
#include <string>
#include <vector>

enum TraceChannel : int {
  kTraceMessage,  // every message sent and dispatched (platform/user/message_trace.cpp)
  kTraceFile,     // DOS file calls and the host paths they become
  kTraceProfile,  // win.ini reads and writes
  kTracePrint,    // printer DCs and their escapes, driver calls, CUPS requests and their answers
  kTraceDde,      // DDE conversations and the shell's commands
  kTraceHelp,     // WinHelp calls and the help files they read
  kTraceChannelCount,
};

using TraceChannels = std::array<bool, kTraceChannelCount>;

// The channels on in this run: RYDA_DEBUG's, read before main.
extern TraceChannels gTraceChannels;

// The channels a RYDA_DEBUG value turns on; its names not known go to *unknown.
TraceChannels ParseTraceChannels(const char* list, std::vector<std::string>* unknown);

// Turns on the channels of `list` in place of those on now, warning once of names not known.
void TraceSetChannels(const char* list);

// Prints "trace:CHANNEL: " and the formatted line on stderr.
void TracePrint(TraceChannel channel, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Prints "fixme:FUNCTION: " and the formatted line on stderr, unless `function` has had its line in
// this run. Returns whether it printed.
bool TraceFixme(const char* function, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Lets every function print its fixme line again, for tests.
void TraceForgetFixmesForTesting();

// The one flag test comes before the arguments are even evaluated.
#define RYDA_TRACE(channel, ...)        \
  do {                                  \
    if (gTraceChannels[channel]) {      \
      TracePrint(channel, __VA_ARGS__); \
    }                                   \
  } while (false)
