// "CUPS.DRV": prints on a CUPS destination named by the port, through libcups. The settings are
// the destination's media (the paper loaded first, then its default) and orientation; a job is one
// PDF document streamed to the server page by page as each is finished. Every wait on the server
// is bounded, and a job's waits serve its abort procedure.
#include "platform/print/cups_driver.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/dos/trace.h"
#include "platform/gdi/printer_driver.h"
#include "platform/print/page_hook.h"
#include "platform/print/paper.h"

namespace print {

namespace {

// How long the driver waits for the server: to connect, and for each answer. libcups calls the
// wait's callback every kPollSeconds while it waits, which serves the job's abort procedure.
constexpr int kConnectTimeoutMs = 3000;
constexpr auto kAnswerTimeout = std::chrono::seconds(5);
constexpr double kPollSeconds = 0.1;
// How long an abandoned job's end keeps trying to reach the server to cancel it.
constexpr auto kCancelTimeout = std::chrono::seconds(5);
constexpr auto kCancelRetry = std::chrono::milliseconds(250);

using Clock = std::chrono::steady_clock;

// One wait on the server: a deadline for the call under way and the job's wish to go on.
class ServerWait {
 public:
  explicit ServerWait(std::function<bool()> keepGoing = {},
                      Clock::time_point limit = Clock::time_point::max())
      : keepGoing_(std::move(keepGoing)), limit_(limit) {}

  // Arms the deadline of the next call, never later than the wait's limit.
  void Begin() {
    deadline_ = std::min(Clock::now() + kAnswerTimeout, limit_);
    cancelled_ = false;
  }
  // The spooler result of a call that failed while this wait was armed.
  int Failure() const { return cancelled_ ? SP_APPABORT : SP_ERROR; }
  bool Cancelled() const { return cancelled_; }

  // libcups' timeout callback: 1 to wait on, 0 to give the call up.
  static int OnWait(http_t*, void* data) {
    auto* wait = static_cast<ServerWait*>(data);
    if (wait->keepGoing_ && !wait->keepGoing_()) {
      wait->cancelled_ = true;
      return 0;
    }
    return Clock::now() < wait->deadline_ ? 1 : 0;
  }

 private:
  std::function<bool()> keepGoing_;
  Clock::time_point limit_;
  Clock::time_point deadline_ = Clock::now() + kAnswerTimeout;
  bool cancelled_ = false;
};

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
  void operator()(http_t* http) const { httpClose(http); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestDeleter>;
using HttpPtr = std::unique_ptr<http_t, DestDeleter>;

// A connection whose every wait is bounded by `wait`, which must outlive it.
HttpPtr Connect(ServerWait& wait) {
  // libcups keeps the server it found first; the environment of now names the server to use.
  cupsSetServer(nullptr);
  HttpPtr http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            kConnectTimeoutMs, nullptr));
  RYDA_TRACE(kTracePrint, "CUPS: connect to %s port %d: %s", cupsServer(), ippPort(),
             http != nullptr ? "connected" : "no answer");
  if (http != nullptr) {
    httpSetTimeout(http.get(), kPollSeconds, &ServerWait::OnWait, &wait);
  }
  wait.Begin();
  return http;
}

// The destination of this name, or the default one for no name. cupsGetNamedDest is not used:
// when the server does not answer it asks again on a connection of its own, which waits a minute.
DestPtr FindDest(http_t* http, ServerWait& wait, const char* name) {
  cups_dest_t* dests = nullptr;
  wait.Begin();
  const int count = cupsGetDests2(http, &dests);
  const cups_dest_t* found = nullptr;
  if (name == nullptr) {
    for (int i = 0; i < count && found == nullptr; ++i) {
      found = dests[i].is_default ? &dests[i] : nullptr;
    }
  } else if (*name != '\0') {
    found = cupsGetDest(name, nullptr, count, dests);
  }
  RYDA_TRACE(kTracePrint, "CUPS: destinations: %d (%s), %s %s", count, cupsLastErrorString(),
             name == nullptr ? "the default" : name, found != nullptr ? "found" : "not found");
  cups_dest_t* copy = nullptr;
  if (found != nullptr && cupsCopyDest(const_cast<cups_dest_t*>(found), 0, &copy) != 1) {
    copy = nullptr;
  }
  cupsFreeDests(count, dests);
  return DestPtr(copy);
}

// The first value of a media attribute that names a paper the drivers know.
short KnownPaper(ipp_attribute_t* media) {
  for (int i = 0; i < ippGetCount(media); ++i) {
    if (short code = PaperCode(ippGetString(media, i, nullptr)); code != 0) {
      return code;
    }
  }
  return 0;
}

// The paper loaded in the printer first, then the queue's default media.
short DestPaper(http_t* http, ServerWait& wait, cups_dest_t* dest, cups_dinfo_t* info) {
  wait.Begin();
  if (short code = KnownPaper(cupsFindDestReady(http, dest, info, "media")); code != 0) {
    return code;
  }
  if (short code = PaperCode(cupsGetOption("media", dest->num_options, dest->options)); code != 0) {
    return code;
  }
  wait.Begin();
  if (short code = KnownPaper(cupsFindDestDefault(http, dest, info, "media")); code != 0) {
    return code;
  }
  cups_size_t size;
  wait.Begin();
  return cupsGetDestMediaDefault(http, dest, info, 0, &size) ? PaperCode(size.media) : 0;
}

// The destination's settings, or nothing when the server cannot be reached or does not answer
// in time. A server that answers without the destination gives Letter; the job then fails.
std::optional<DEVMODE> CurrentSettings(const char* device, const char* port) {
  DEVMODE settings = BaseSettings(device, DMPAPER_LETTER);
  ServerWait wait;
  HttpPtr http = Connect(wait);
  if (http == nullptr) {
    return std::nullopt;
  }
  DestPtr dest = FindDest(http.get(), wait, port);
  if (dest == nullptr) {
    if (cupsLastError() >= IPP_STATUS_ERROR_INTERNAL || httpError(http.get()) != 0) {
      return std::nullopt;
    }
    return settings;
  }
  wait.Begin();
  DestInfoPtr info(cupsCopyDestInfo(http.get(), dest.get()));
  if (info != nullptr) {
    if (short code = DestPaper(http.get(), wait, dest.get(), info.get()); code != 0) {
      settings.dmPaperSize = code;
    }
  }
  const char* orientation =
      cupsGetOption("orientation-requested", dest->num_options, dest->options);
  if (orientation != nullptr && std::strcmp(orientation, "4") == 0) {
    settings.dmOrientation = DMORIENT_LANDSCAPE;
  }
  RYDA_TRACE(kTracePrint, "CUPS: %s: paper %d, orientation %d", dest->name, settings.dmPaperSize,
             settings.dmOrientation);
  return settings;
}

int CupsExtDeviceMode(HWND, HINSTANCE, DEVMODE* out, const char* device, const char* port,
                      const DEVMODE* in, const char*, WORD mode) {
  RYDA_TRACE(kTracePrint, "CUPS.DRV ExtDeviceMode %s on %s, mode 0x%X", device, port, mode);
  if (mode == 0) {
    return sizeof(DEVMODE);
  }
  std::optional<DEVMODE> current = CurrentSettings(device, port);
  return current ? ExtDeviceModeOver(*current, out, in, mode) : -1;
}

void CupsDeviceMode(HWND, HINSTANCE, const char* device, const char*) {
  TraceFixme("CUPS.DRV DeviceMode", "the settings dialog of %s is not implemented", device);
}

class CupsSpool : public gdi::PrintSpool {
 public:
  explicit CupsSpool(std::string destination) : destination_(std::move(destination)) {}
  ~CupsSpool() override { Abandon(); }

  int Start(const char* title, std::function<bool()> keepGoing) override {
    wait_ = std::make_unique<ServerWait>(std::move(keepGoing));
    http_ = Connect(*wait_);
    dest_ = http_ != nullptr ? FindDest(http_.get(), *wait_, destination_.c_str()) : nullptr;
    if (dest_ == nullptr) {
      return wait_->Failure();
    }
    wait_->Begin();
    info_.reset(cupsCopyDestInfo(http_.get(), dest_.get()));
    if (info_ == nullptr) {
      return wait_->Failure();
    }
    wait_->Begin();
    const ipp_status_t created =
        cupsCreateDestJob(http_.get(), dest_.get(), info_.get(), &job_, title, 0, nullptr);
    RYDA_TRACE(kTracePrint, "CUPS: Create-Job \"%s\" on %s: job %d, %s", title,
               destination_.c_str(), job_, ippErrorString(created));
    if (created != IPP_STATUS_OK) {
      job_ = 0;
      return wait_->Failure();
    }
    wait_->Begin();
    const http_status_t started = cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), job_,
                                                        title, CUPS_FORMAT_PDF, 0, nullptr, 1);
    RYDA_TRACE(kTracePrint, "CUPS: Send-Document of job %d: %s", job_, httpStatus(started));
    if (started != HTTP_STATUS_CONTINUE) {
      return wait_->Failure();
    }
    return 1;
  }

  int Write(const unsigned char* data, unsigned int length) override {
    wait_->Begin();
    const http_status_t sent =
        cupsWriteRequestData(http_.get(), reinterpret_cast<const char*>(data), length);
    RYDA_TRACE(kTracePrint, "CUPS: %u bytes of job %d: %s", length, job_, httpStatus(sent));
    if (sent != HTTP_STATUS_CONTINUE) {
      return wait_->Cancelled() ? SP_APPABORT : JobState();
    }
    return 1;
  }

  int PageDone(int page) override {
    RunPageHook(page);
    return JobState();
  }

  int Finish() override {
    wait_->Begin();
    ipp_status_t status = cupsFinishDestDocument(http_.get(), dest_.get(), info_.get());
    RYDA_TRACE(kTracePrint, "CUPS: end of job %d's document: %s", job_, ippErrorString(status));
    if (status != IPP_STATUS_OK) {
      if (wait_->Cancelled()) {
        return SP_APPABORT;
      }
      const int state = JobState();
      return state > 0 ? SP_ERROR : state;
    }
    finished_ = true;
    return 1;
  }

  // The job is cancelled, on a fresh connection, as soon as the server can be reached again
  // within kCancelTimeout; its unfinished document is never committed.
  void Abandon() override {
    if (job_ == 0 || finished_) {
      return;
    }
    // The upload in progress ends with its connection.
    http_.reset();
    const Clock::time_point giveUp = Clock::now() + kCancelTimeout;
    for (;;) {
      ServerWait wait({}, giveUp);
      HttpPtr http = Connect(wait);
      if (http != nullptr) {
        DestPtr dest = FindDest(http.get(), wait, destination_.c_str());
        wait.Begin();
        const bool cancelled =
            dest != nullptr && (cupsCancelDestJob(http.get(), dest.get(), job_) == IPP_STATUS_OK ||
                                cupsLastError() < IPP_STATUS_ERROR_INTERNAL);
        RYDA_TRACE(kTracePrint, "CUPS: Cancel-Job %d: %s", job_, cupsLastErrorString());
        if (cancelled) {
          break;
        }
      }
      if (Clock::now() + kCancelRetry >= giveUp) {
        break;
      }
      std::this_thread::sleep_for(kCancelRetry);
    }
    job_ = 0;
  }

 private:
  // 1 while the job can go on; SP_USERABORT when it was cancelled or stopped in CUPS, SP_ERROR
  // when the server does not answer, SP_APPABORT when the user cancelled meanwhile. The
  // document's own connection is busy with the upload, so the state is asked on another.
  int JobState() const {
    HttpPtr http = Connect(*wait_);
    if (http == nullptr) {
      return SP_ERROR;
    }
    cups_job_t* jobs = nullptr;
    wait_->Begin();
    int count = cupsGetJobs2(http.get(), &jobs, destination_.c_str(), 0, CUPS_WHICHJOBS_ALL);
    RYDA_TRACE(kTracePrint, "CUPS: Get-Jobs on %s: %d jobs, %s", destination_.c_str(), count,
               cupsLastErrorString());
    if (count < 0) {
      return wait_->Failure();
    }
    int result = SP_ERROR;  // a job the server no longer knows is lost
    for (int i = 0; i < count; ++i) {
      if (jobs[i].id == job_) {
        result = jobs[i].state == IPP_JSTATE_CANCELED || jobs[i].state == IPP_JSTATE_ABORTED ||
                         jobs[i].state == IPP_JSTATE_STOPPED
                     ? SP_USERABORT
                     : 1;
        RYDA_TRACE(kTracePrint, "CUPS: job %d is in state %d", job_, jobs[i].state);
      }
    }
    cupsFreeJobs(count, jobs);
    return result;
  }

  std::string destination_;
  std::unique_ptr<ServerWait> wait_;  // outlives the connections that call it
  HttpPtr http_;
  DestPtr dest_;
  DestInfoPtr info_;
  int job_ = 0;
  bool finished_ = false;
};

// The page needs the destination's settings; without an answer from the server nothing can be
// printed, and the device context is not made.
std::unique_ptr<gdi::PrintSpool> CupsOpenSpool(const char* device, const char* port,
                                               const DEVMODE* settings, gdi::PageSetup* page) {
  if (port == nullptr || *port == '\0') {
    return nullptr;
  }
  std::optional<DEVMODE> current;
  if (settings == nullptr && !(current = CurrentSettings(device, port))) {
    return nullptr;
  }
  *page = PageOf(settings != nullptr ? *settings : *current);
  return std::make_unique<CupsSpool>(port);
}

}  // namespace

std::string CupsDefaultDestination() {
  ServerWait wait;
  HttpPtr http = Connect(wait);
  if (http == nullptr) {
    return "";
  }
  DestPtr dest = FindDest(http.get(), wait, nullptr);
  return dest != nullptr && dest->name != nullptr ? dest->name : "";
}

std::map<std::string, void*> CupsDriverEntries() {
  return {
      {"ExtDeviceMode", reinterpret_cast<void*>(&CupsExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<void*>(&CupsDeviceMode)},
      {gdi::kOpenPrintSpoolEntry, reinterpret_cast<void*>(&CupsOpenSpool)},
  };
}

}  // namespace print
