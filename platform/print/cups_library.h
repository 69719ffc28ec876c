// libcups and what it pulls in (TLS, Avahi, Kerberos) are opened at the first print, not linked:
// a start that prints nothing does not pay for loading them.
#pragma once

#include <cups/cups.h>

namespace print {

// clang-format off
#define RYDA_CUPS_CALLS(X) \
  X(cupsCopyDest) X(cupsCopyDestInfo) X(cupsCreateDestJob) X(cupsEncryption) \
  X(cupsFindDestDefault) X(cupsFindDestReady) X(cupsFinishDestDocument) X(cupsFreeDestInfo) \
  X(cupsFreeDests) X(cupsGetDest) X(cupsGetDestMediaDefault) X(cupsGetDests2) X(cupsGetOption) \
  X(cupsGetResponse) X(cupsLastError) X(cupsLastErrorString) X(cupsServer) X(cupsSetServer) \
  X(cupsStartDestDocument) X(cupsUser) X(cupsWriteRequestData) X(httpClearFields) X(httpClose) \
  X(httpConnect2) X(httpError) X(httpFlush) X(httpPost) X(httpReconnect2) X(httpSetField) \
  X(httpSetLength) X(httpSetTimeout) X(httpStatus) X(ippAddString) X(ippDelete) \
  X(ippErrorString) X(ippFindAttribute) X(ippGetCount) X(ippGetInteger) X(ippGetString) \
  X(ippLength) X(ippNewRequest) X(ippPort) X(ippWrite)
// clang-format on

// The calls the CUPS driver makes, each named as libcups names it.
struct CupsCalls {
#define RYDA_CUPS_MEMBER(name) decltype(&::name) name;
  RYDA_CUPS_CALLS(RYDA_CUPS_MEMBER)
#undef RYDA_CUPS_MEMBER
};

// libcups' calls, the library opened at the first one; null when it cannot be opened, which the
// driver treats as a system without CUPS.
const CupsCalls* Cups();

}  // namespace print
