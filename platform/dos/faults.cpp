// Failure points that tests arm to make a file service fail at an exact call.
#include <vector>

#include "platform/dos/dos_internal.h"

namespace {

// remaining counts the calls of op still to come before the fault fires, 1 meaning the next.
struct Fault {
  DosOp op;
  int remaining;
  int dosError;
  unsigned partialBytes;
};

std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}

}  // namespace

void DosArmFault(DosOp op, int nth, int dosError, unsigned partialBytes) {
  // An nth below 1 is taken as 1, so the fault fires on the next call.
  Faults().push_back({op, nth < 1 ? 1 : nth, dosError, partialBytes});
}

void DosClearFaults() {
  Faults().clear();
}

namespace dos_detail {

bool TakeFault(DosOp op, int* dosError, unsigned* partialBytes) {
  auto& faults = Faults();
  bool fired = false;
  for (auto it = faults.begin(); it != faults.end();) {
    // Every armed fault of this op counts down on each call, even when another fires. Each one
    // that reaches zero is removed, and when two reach zero together only the first armed supplies
    // the error.
    if (it->op == op && --it->remaining == 0) {
      if (!fired) {
        fired = true;
        *dosError = it->dosError;
        if (partialBytes != nullptr) {
          *partialBytes = it->partialBytes;
        }
      }
      it = faults.erase(it);
    } else {
      ++it;
    }
  }
  return fired;
}

}  // namespace dos_detail
