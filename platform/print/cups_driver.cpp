// "CUPS.DRV": prints on a CUPS destination named by the port, through libcups. The settings are
// the destination's media (the paper loaded first, then its default) and orientation; a job is one
// PDF document streamed to the server page by page as each is finished. Every wait on the server
// is bounded, and a job's waits serve its abort procedure.
#include "platform/print/cups_driver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/dos/trace.h"
#include "platform/gdi/printer_driver.h"
#include "platform/print/cups_abandoned_jobs.h"
#include "platform/print/cups_library.h"
#include "platform/print/page_hook.h"
#include "platform/print/paper.h"

namespace print {

namespace {

// How long the driver waits for the server: to connect, and for each answer. libcups calls the
// wait's callback every kPollSeconds while it waits, which serves the job's abort procedure.
constexpr int kConnectTimeoutMs = 3000;
constexpr auto kAnswerTimeout = std::chrono::seconds(5);
constexpr double kPollSeconds = 0.1;
// How long an abandoned job's end keeps trying to reach the server to cancel it while the job's
// abort procedure lets it wait, and how long its first try may take when it does not.
constexpr auto kCancelTimeout = std::chrono::seconds(5);
constexpr auto kFirstCancelTimeout = std::chrono::milliseconds(500);
constexpr auto kCancelRetry = std::chrono::milliseconds(250);
// How long the start's cancel of the jobs abandoned at an earlier run may wait for the server.
constexpr auto kStartCancelTimeout = std::chrono::seconds(1);

using Clock = std::chrono::steady_clock;

// The driver's entry points make sure that libcups is there before anything below runs.
const CupsCalls& Lib() {
  return *Cups();
}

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
  bool Expired() const { return Clock::now() >= deadline_; }
  bool KeepGoing() const { return !keepGoing_ || keepGoing_(); }
  // The time a connection may take, within the wait's limit.
  int ConnectMs() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(limit_ - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 1, kConnectTimeoutMs));
  }

  // libcups' timeout callback: 1 to wait on, 0 to give the call up.
  static int OnWait(http_t*, void* data) {
    auto* wait = static_cast<ServerWait*>(data);
    if (!wait->KeepGoing()) {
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
  void operator()(cups_dest_t* dest) const { Lib().cupsFreeDests(1, dest); }
  void operator()(cups_dinfo_t* info) const { Lib().cupsFreeDestInfo(info); }
  void operator()(http_t* http) const { Lib().httpClose(http); }
  void operator()(ipp_t* ipp) const { Lib().ippDelete(ipp); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestDeleter>;
using HttpPtr = std::unique_ptr<http_t, DestDeleter>;
using IppPtr = std::unique_ptr<ipp_t, DestDeleter>;

// The server a call talks to, as the environment names it now.
struct Server {
  std::string name;
  int port = 0;

  static Server Current() {
    // libcups keeps the server it found first; the environment of now names the server to use.
    Lib().cupsSetServer(nullptr);
    return Server{Lib().cupsServer(), Lib().ippPort()};
  }
};

// How a server met a call: it answered, it is not there at all, or it did not answer in time.
enum class Reach { Answered, Absent, Silent };

// A print command asks the server for the printer's settings and then starts the job: once the
// server has not answered the first, the job cannot start, and the user is told so without a
// second wait. A server that answers is waited for again at once.
constexpr auto kSilentMemory = kAnswerTimeout;

// The servers' marks are kept by the print command and by the start's cancel of abandoned jobs,
// which runs on a thread of its own.
struct SilentServers {
  std::mutex lock;
  std::map<std::string, Clock::time_point> since;
};

SilentServers& Silent() {
  static SilentServers silent;
  return silent;
}

std::string ServerKey(const Server& server) {
  return server.name + ":" + std::to_string(server.port);
}

void NoteReach(const Server& server, Reach reach) {
  SilentServers& silent = Silent();
  const std::lock_guard<std::mutex> held(silent.lock);
  if (reach == Reach::Silent) {
    silent.since[ServerKey(server)] = Clock::now();
  } else if (reach == Reach::Answered) {
    silent.since.erase(ServerKey(server));
  }
}

bool RecentlySilent(const Server& server) {
  SilentServers& silent = Silent();
  const std::lock_guard<std::mutex> held(silent.lock);
  const auto found = silent.since.find(ServerKey(server));
  return found != silent.since.end() && Clock::now() - found->second < kSilentMemory;
}

// A connection whose every wait is bounded by `wait`, which must outlive it. `reach` tells a
// server that is not there (an unknown host, no socket, refused) from one that does not answer:
// libcups reports both as a host that is down, but only the second takes the whole timeout.
HttpPtr Connect(const Server& server, ServerWait& wait, Reach* reach = nullptr) {
  HttpPtr http(Lib().httpConnect2(server.name.c_str(), server.port, nullptr, AF_UNSPEC,
                                  Lib().cupsEncryption(), 1, 0, nullptr));
  bool silent = false;
  const std::chrono::milliseconds timeout(wait.ConnectMs());
  const Clock::time_point start = Clock::now();
  if (http != nullptr &&
      Lib().httpReconnect2(http.get(), static_cast<int>(timeout.count()), nullptr) != 0) {
    silent = Lib().httpError(http.get()) == ETIMEDOUT || Clock::now() - start >= timeout;
    http.reset();
  }
  RYDA_TRACE(kTracePrint, "CUPS: connect to %s port %d: %s", server.name.c_str(), server.port,
             http != nullptr ? "connected"
             : silent        ? "no answer"
                             : "no server");
  const Reach met = http != nullptr ? Reach::Answered : silent ? Reach::Silent : Reach::Absent;
  if (met != Reach::Answered) {
    NoteReach(server, met);
  }
  if (reach != nullptr) {
    *reach = met;
  }
  if (http != nullptr) {
    Lib().httpSetTimeout(http.get(), kPollSeconds, &ServerWait::OnWait, &wait);
  }
  wait.Begin();
  return http;
}

// A request about one job, named by its id alone.
IppPtr JobRequest(ipp_op_t operation, int job) {
  IppPtr request(Lib().ippNewRequest(operation));
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
  Lib().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                     uri.c_str());
  Lib().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name",
                     nullptr, Lib().cupsUser());
  return request;
}

// The server's answer to `request`, or null when none came in time. cupsDoRequest is not used:
// it first waits a second for the server to accept the request's body, and that wait serves no
// abort procedure.
IppPtr Ask(http_t* http, ServerWait& wait, IppPtr request) {
  wait.Begin();
  Lib().httpClearFields(http);
  Lib().httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
  Lib().httpSetLength(http, Lib().ippLength(request.get()));
  if (Lib().httpPost(http, "/") != 0) {
    return nullptr;
  }
  for (ipp_state_t state = IPP_STATE_IDLE; state != IPP_STATE_DATA;) {
    if ((state = Lib().ippWrite(http, request.get())) == IPP_STATE_ERROR) {
      return nullptr;
    }
  }
  IppPtr answer(Lib().cupsGetResponse(http, "/"));
  Lib().httpFlush(http);
  return answer;
}

// True when the server answered: the job is cancelled now, or had ended, or is unknown there.
bool CancelJob(http_t* http, ServerWait& wait, int job) {
  const bool answered = Ask(http, wait, JobRequest(IPP_OP_CANCEL_JOB, job)) != nullptr;
  RYDA_TRACE(kTracePrint, "CUPS: Cancel-Job %d: %s", job,
             answered ? Lib().ippErrorString(Lib().cupsLastError()) : "no answer");
  return answered;
}

// The destination of this name, or the default one for no name. cupsGetNamedDest is not used:
// when the server does not answer it asks again on a connection of its own, which waits a minute.
// A server that answers gets the cancel of the jobs abandoned on it earlier.
DestPtr FindDest(http_t* http, ServerWait& wait, const Server& server, const char* name,
                 Reach* reach = nullptr) {
  cups_dest_t* dests = nullptr;
  wait.Begin();
  const int count = Lib().cupsGetDests2(http, &dests);
  const bool answered = count > 0 || (Lib().cupsLastError() < IPP_STATUS_ERROR_INTERNAL &&
                                      Lib().httpError(http) == 0);
  const cups_dest_t* found = nullptr;
  if (name == nullptr) {
    for (int i = 0; i < count && found == nullptr; ++i) {
      found = dests[i].is_default ? &dests[i] : nullptr;
    }
  } else if (*name != '\0') {
    found = Lib().cupsGetDest(name, nullptr, count, dests);
  }
  RYDA_TRACE(kTracePrint, "CUPS: destinations: %d (%s), %s %s", count, Lib().cupsLastErrorString(),
             name == nullptr ? "the default" : name, found != nullptr ? "found" : "not found");
  cups_dest_t* copy = nullptr;
  if (found != nullptr && Lib().cupsCopyDest(const_cast<cups_dest_t*>(found), 0, &copy) != 1) {
    copy = nullptr;
  }
  Lib().cupsFreeDests(count, dests);
  NoteReach(server, answered ? Reach::Answered : Reach::Silent);
  if (reach != nullptr) {
    *reach = answered ? Reach::Answered : Reach::Silent;
  }
  if (answered) {
    CancelAbandonedJobs(server.name, [&](int job) { return CancelJob(http, wait, job); });
  }
  return DestPtr(copy);
}

// The first value of a media attribute that names a paper the drivers know.
short KnownPaper(ipp_attribute_t* media) {
  for (int i = 0; i < Lib().ippGetCount(media); ++i) {
    if (short code = PaperCode(Lib().ippGetString(media, i, nullptr)); code != 0) {
      return code;
    }
  }
  return 0;
}

// The paper loaded in the printer first, then the queue's default media.
short DestPaper(http_t* http, ServerWait& wait, cups_dest_t* dest, cups_dinfo_t* info) {
  wait.Begin();
  if (short code = KnownPaper(Lib().cupsFindDestReady(http, dest, info, "media")); code != 0) {
    return code;
  }
  if (short code = PaperCode(Lib().cupsGetOption("media", dest->num_options, dest->options));
      code != 0) {
    return code;
  }
  wait.Begin();
  if (short code = KnownPaper(Lib().cupsFindDestDefault(http, dest, info, "media")); code != 0) {
    return code;
  }
  cups_size_t size;
  wait.Begin();
  return Lib().cupsGetDestMediaDefault(http, dest, info, 0, &size) ? PaperCode(size.media) : 0;
}

// The destination's settings, or nothing when the server cannot be reached or does not answer
// in time (*reach tells which). A server that answers without the destination gives Letter; the
// job then fails. A server that did not answer a moment ago is not asked again.
std::optional<DEVMODE> CurrentSettings(const char* device, const char* port, Reach* reach) {
  *reach = Reach::Absent;
  if (Cups() == nullptr) {
    return std::nullopt;
  }
  DEVMODE settings = BaseSettings(device, DMPAPER_LETTER);
  ServerWait wait;
  const Server server = Server::Current();
  if (RecentlySilent(server)) {
    *reach = Reach::Silent;
    return std::nullopt;
  }
  HttpPtr http = Connect(server, wait, reach);
  if (http == nullptr) {
    return std::nullopt;
  }
  DestPtr dest = FindDest(http.get(), wait, server, port, reach);
  if (dest == nullptr) {
    return *reach == Reach::Answered ? std::optional(settings) : std::nullopt;
  }
  wait.Begin();
  DestInfoPtr info(Lib().cupsCopyDestInfo(http.get(), dest.get()));
  if (info != nullptr) {
    if (short code = DestPaper(http.get(), wait, dest.get(), info.get()); code != 0) {
      settings.dmPaperSize = code;
    }
  }
  const char* orientation =
      Lib().cupsGetOption("orientation-requested", dest->num_options, dest->options);
  if (orientation != nullptr && std::strcmp(orientation, "4") == 0) {
    settings.dmOrientation = DMORIENT_LANDSCAPE;
  }
  RYDA_TRACE(kTracePrint, "CUPS: %s: paper %d, orientation %d", dest->name, settings.dmPaperSize,
             settings.dmOrientation);
  return settings;
}

// The settings a job is made with. A server that does not answer leaves the settings to begin
// with: the job is made, and its start fails at once with the print error.
std::optional<DEVMODE> SettingsForJob(const char* device, const char* port) {
  Reach reach = Reach::Absent;
  std::optional<DEVMODE> current = CurrentSettings(device, port, &reach);
  if (!current && reach == Reach::Silent) {
    current = BaseSettings(device, DMPAPER_LETTER);
  }
  return current;
}

int CupsExtDeviceMode(HWND, HINSTANCE, DEVMODE* out, const char* device, const char* port,
                      const DEVMODE* in, const char*, WORD mode) {
  RYDA_TRACE(kTracePrint, "CUPS.DRV ExtDeviceMode %s on %s, mode 0x%X", device, port, mode);
  if (mode == 0) {
    return sizeof(DEVMODE);
  }
  std::optional<DEVMODE> current = SettingsForJob(device, port);
  return current ? ExtDeviceModeOver(*current, out, in, mode) : -1;
}

void CupsDeviceMode(HWND, HINSTANCE, const char* device, const char*) {
  TraceFixme("CUPS.DRV DeviceMode", "the settings dialog of %s is not implemented", device);
}

class CupsSpool : public gdi::PrintSpool {
 public:
  explicit CupsSpool(std::string destination)
      : destination_(std::move(destination)), server_(Server::Current()) {}
  // The job's abort procedure may be gone by now: the end is not made to serve it.
  ~CupsSpool() override { End(false); }

  int Start(const char* title, std::function<bool()> keepGoing) override {
    wait_ = std::make_unique<ServerWait>(std::move(keepGoing));
    if (RecentlySilent(server_)) {
      RYDA_TRACE(kTracePrint, "CUPS: the server did not answer a moment ago");
      return SP_ERROR;
    }
    http_ = Connect(server_, *wait_);
    dest_ =
        http_ != nullptr ? FindDest(http_.get(), *wait_, server_, destination_.c_str()) : nullptr;
    if (dest_ == nullptr) {
      return wait_->Failure();
    }
    wait_->Begin();
    info_.reset(Lib().cupsCopyDestInfo(http_.get(), dest_.get()));
    if (info_ == nullptr) {
      return wait_->Failure();
    }
    wait_->Begin();
    const ipp_status_t created =
        Lib().cupsCreateDestJob(http_.get(), dest_.get(), info_.get(), &job_, title, 0, nullptr);
    RYDA_TRACE(kTracePrint, "CUPS: Create-Job \"%s\" on %s: job %d, %s", title,
               destination_.c_str(), job_, Lib().ippErrorString(created));
    if (created != IPP_STATUS_OK) {
      job_ = 0;
      return wait_->Failure();
    }
    wait_->Begin();
    const http_status_t started = Lib().cupsStartDestDocument(
        http_.get(), dest_.get(), info_.get(), job_, title, CUPS_FORMAT_PDF, 0, nullptr, 1);
    RYDA_TRACE(kTracePrint, "CUPS: Send-Document of job %d: %s", job_, Lib().httpStatus(started));
    if (started != HTTP_STATUS_CONTINUE) {
      return wait_->Failure();
    }
    return 1;
  }

  int Write(const unsigned char* data, unsigned int length) override {
    wait_->Begin();
    const http_status_t sent =
        Lib().cupsWriteRequestData(http_.get(), reinterpret_cast<const char*>(data), length);
    RYDA_TRACE(kTracePrint, "CUPS: %u bytes of job %d: %s", length, job_, Lib().httpStatus(sent));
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
    ipp_status_t status = Lib().cupsFinishDestDocument(http_.get(), dest_.get(), info_.get());
    RYDA_TRACE(kTracePrint, "CUPS: end of job %d's document: %s", job_,
               Lib().ippErrorString(status));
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

  void Abandon() override { End(true); }

 private:
  // An unfinished job is cancelled on a fresh connection, its document never committed. The first
  // try is short, for the user who cancelled cannot wait; while the job's abort procedure lets it
  // go on, the tries go on for kCancelTimeout and serve it. A job that could not be cancelled is
  // remembered, and cancelled when the server answers again.
  void End(bool serveAbortProc) {
    if (job_ == 0 || finished_) {
      return;
    }
    // The upload in progress ends with its connection.
    http_.reset();
    status_.reset();
    const Clock::time_point giveUp = Clock::now() + kCancelTimeout;
    ServerWait first({}, Clock::now() + kFirstCancelTimeout);
    bool cancelled = CancelOnce(first);
    auto keepGoing = [&] { return serveAbortProc && wait_ != nullptr && wait_->KeepGoing(); };
    while (!cancelled && keepGoing() && Clock::now() + kCancelRetry < giveUp) {
      for (auto rest = Clock::now() + kCancelRetry; Clock::now() < rest && keepGoing();) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kPollSeconds));
      }
      ServerWait wait(keepGoing, giveUp);
      cancelled = keepGoing() && CancelOnce(wait);
    }
    if (!cancelled) {
      RememberAbandonedJob(server_.name, job_);
    }
    job_ = 0;
  }

  bool CancelOnce(ServerWait& wait) const {
    HttpPtr http = Connect(server_, wait);
    return http != nullptr && CancelJob(http.get(), wait, job_);
  }

  // 1 while the job can go on; SP_USERABORT when it was cancelled or stopped in CUPS, SP_ERROR
  // when the server does not answer or no longer knows the job, SP_APPABORT when the user
  // cancelled meanwhile. The document's own connection is busy with the upload, so the state is
  // asked on a second connection the job keeps.
  int JobState() {
    for (bool again = true;; again = false) {
      if (status_ == nullptr && (status_ = Connect(server_, *wait_)) == nullptr) {
        return SP_ERROR;
      }
      IppPtr request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job_);
      Lib().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         nullptr, "job-state");
      IppPtr answer = Ask(status_.get(), *wait_, std::move(request));
      RYDA_TRACE(kTracePrint, "CUPS: Get-Job-Attributes of job %d: %s", job_,
                 answer != nullptr ? Lib().ippErrorString(Lib().cupsLastError()) : "no answer");
      if (answer != nullptr) {
        return StateResult(answer.get());
      }
      status_.reset();
      // A connection the server closed while it was idle is made again, once.
      if (!again || wait_->Cancelled() || wait_->Expired()) {
        return wait_->Failure();
      }
    }
  }

  int StateResult(ipp_t* answer) const {
    ipp_attribute_t* found = Lib().ippFindAttribute(answer, "job-state", IPP_TAG_ENUM);
    if (found == nullptr) {
      return SP_ERROR;  // a job the server no longer knows is lost
    }
    const int state = Lib().ippGetInteger(found, 0);
    RYDA_TRACE(kTracePrint, "CUPS: job %d is in state %d", job_, state);
    return state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED ||
                   state == IPP_JSTATE_STOPPED
               ? SP_USERABORT
               : 1;
  }

  std::string destination_;
  Server server_;
  std::unique_ptr<ServerWait> wait_;  // outlives the connections that call it
  HttpPtr http_;
  HttpPtr status_;
  DestPtr dest_;
  DestInfoPtr info_;
  int job_ = 0;
  bool finished_ = false;
};

// The page needs the destination's settings; without CUPS, or without a server, nothing can be
// printed, and the device context is not made. A server that does not answer, or a port that
// names no destination, gives a job that cannot start.
std::unique_ptr<gdi::PrintSpool> CupsOpenSpool(const char* device, const char* port,
                                               const DEVMODE* settings, gdi::PageSetup* page) {
  if (Cups() == nullptr) {
    return nullptr;
  }
  std::optional<DEVMODE> current;
  if (settings == nullptr && !(current = SettingsForJob(device, port))) {
    return nullptr;
  }
  *page = PageOf(settings != nullptr ? *settings : *current);
  return std::make_unique<CupsSpool>(port != nullptr ? port : "");
}

}  // namespace

std::optional<std::string> CupsDefaultDestination() {
  if (Cups() == nullptr) {
    return "";  // a system without CUPS
  }
  ServerWait wait;
  const Server server = Server::Current();
  Reach reach = Reach::Silent;
  HttpPtr http = Connect(server, wait, &reach);
  if (http == nullptr) {
    return reach == Reach::Absent ? std::optional<std::string>("") : std::nullopt;
  }
  DestPtr dest = FindDest(http.get(), wait, server, nullptr, &reach);
  if (reach != Reach::Answered) {
    return std::nullopt;
  }
  return dest != nullptr && dest->name != nullptr ? dest->name : "";
}

std::jthread CancelAbandonedJobsInBackground() {
  if (!AnyAbandonedJobs()) {
    return {};
  }
  return std::jthread([] {
    if (Cups() == nullptr) {
      return;
    }
    const Server server = Server::Current();
    ServerWait wait({}, Clock::now() + kStartCancelTimeout);
    if (HttpPtr http = Connect(server, wait)) {
      CancelAbandonedJobs(server.name, [&](int job) { return CancelJob(http.get(), wait, job); });
    }
  });
}

std::map<std::string, void*> CupsDriverEntries() {
  return {
      {"ExtDeviceMode", reinterpret_cast<void*>(&CupsExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<void*>(&CupsDeviceMode)},
      {gdi::kOpenPrintSpoolEntry, reinterpret_cast<void*>(&CupsOpenSpool)},
  };
}

}  // namespace print
