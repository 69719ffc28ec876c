// "CUPS.DRV": prints on a CUPS destination named by the port, through libcups. The settings are
// the destination's default media and orientation; a job is one PDF document streamed to the
// server page by page as each is finished.
#include "platform/print/cups_driver.h"

#include <cups/cups.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/printer_driver.h"
#include "platform/print/page_hook.h"
#include "platform/print/paper.h"

namespace print {

namespace {

constexpr int kConnectTimeoutMs = 10000;

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
  void operator()(http_t* http) const { httpClose(http); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestDeleter>;
using HttpPtr = std::unique_ptr<http_t, DestDeleter>;

HttpPtr Connect() {
  // libcups keeps the server it found first; the environment of now names the server to use.
  cupsSetServer(nullptr);
  return HttpPtr(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr));
}

DestPtr FindDest(http_t* http, const char* name) {
  if (name == nullptr || *name == '\0') {
    return nullptr;
  }
  return DestPtr(cupsGetNamedDest(http, name, nullptr));
}

DEVMODE CurrentSettings(const char* device, const char* port) {
  DEVMODE settings = BaseSettings(device, DMPAPER_LETTER);
  HttpPtr http = Connect();
  DestPtr dest = http != nullptr ? FindDest(http.get(), port) : nullptr;
  if (dest == nullptr) {
    return settings;
  }
  DestInfoPtr info(cupsCopyDestInfo(http.get(), dest.get()));
  cups_size_t size;
  if (info != nullptr && cupsGetDestMediaDefault(http.get(), dest.get(), info.get(), 0, &size)) {
    if (short code = PaperCode(size.media); code != 0) {
      settings.dmPaperSize = code;
    }
  }
  const char* orientation =
      cupsGetOption("orientation-requested", dest->num_options, dest->options);
  if (orientation != nullptr && std::strcmp(orientation, "4") == 0) {
    settings.dmOrientation = DMORIENT_LANDSCAPE;
  }
  return settings;
}

int CupsExtDeviceMode(HWND, HINSTANCE, DEVMODE* out, const char* device, const char* port,
                      const DEVMODE* in, const char*, WORD mode) {
  if (mode == 0) {
    return sizeof(DEVMODE);
  }
  return ExtDeviceModeOver(CurrentSettings(device, port), out, in, mode);
}

void CupsDeviceMode(HWND, HINSTANCE, const char*, const char*) {}

class CupsSpool : public gdi::PrintSpool {
 public:
  explicit CupsSpool(std::string destination) : destination_(std::move(destination)) {}
  ~CupsSpool() override { Abandon(); }

  int Start(const char* title, std::function<bool()>) override {
    http_ = Connect();
    dest_ = http_ != nullptr ? FindDest(http_.get(), destination_.c_str()) : nullptr;
    if (dest_ == nullptr) {
      return SP_ERROR;
    }
    info_.reset(cupsCopyDestInfo(http_.get(), dest_.get()));
    if (info_ == nullptr || cupsCreateDestJob(http_.get(), dest_.get(), info_.get(), &job_, title,
                                              0, nullptr) != IPP_STATUS_OK) {
      job_ = 0;
      return SP_ERROR;
    }
    if (cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), job_, title, CUPS_FORMAT_PDF,
                              0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
      return SP_ERROR;
    }
    return 1;
  }

  int Write(const unsigned char* data, unsigned int length) override {
    if (cupsWriteRequestData(http_.get(), reinterpret_cast<const char*>(data), length) !=
        HTTP_STATUS_CONTINUE) {
      return JobState();
    }
    return 1;
  }

  int PageDone(int page) override {
    RunPageHook(page);
    return JobState();
  }

  int Finish() override {
    ipp_status_t status = cupsFinishDestDocument(http_.get(), dest_.get(), info_.get());
    if (status != IPP_STATUS_OK) {
      return JobState() > 0 ? SP_ERROR : JobState();
    }
    finished_ = true;
    return 1;
  }

  void Abandon() override {
    if (job_ == 0 || finished_) {
      return;
    }
    // The upload in progress ends with its connection; the job then goes on a fresh one.
    http_.reset();
    if (HttpPtr http = Connect(); http != nullptr && dest_ != nullptr) {
      cupsCancelDestJob(http.get(), dest_.get(), job_);
    }
    job_ = 0;
  }

 private:
  // 1 while the job can go on; SP_USERABORT when it was cancelled or stopped in CUPS, SP_ERROR
  // when the server does not answer. The document's own connection is busy with the upload, so
  // the state is asked on another.
  int JobState() const {
    HttpPtr http = Connect();
    if (http == nullptr) {
      return SP_ERROR;
    }
    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs2(http.get(), &jobs, destination_.c_str(), 0, CUPS_WHICHJOBS_ALL);
    if (count < 0) {
      return SP_ERROR;
    }
    int result = SP_ERROR;  // a job the server no longer knows is lost
    for (int i = 0; i < count; ++i) {
      if (jobs[i].id == job_) {
        result = jobs[i].state == IPP_JSTATE_CANCELED || jobs[i].state == IPP_JSTATE_ABORTED ||
                         jobs[i].state == IPP_JSTATE_STOPPED
                     ? SP_USERABORT
                     : 1;
      }
    }
    cupsFreeJobs(count, jobs);
    return result;
  }

  std::string destination_;
  HttpPtr http_;
  DestPtr dest_;
  DestInfoPtr info_;
  int job_ = 0;
  bool finished_ = false;
};

std::unique_ptr<gdi::PrintSpool> CupsOpenSpool(const char* device, const char* port,
                                               const DEVMODE* settings, gdi::PageSetup* page) {
  if (port == nullptr || *port == '\0') {
    return nullptr;
  }
  *page = PageOf(settings != nullptr ? *settings : CurrentSettings(device, port));
  return std::make_unique<CupsSpool>(port);
}

}  // namespace

std::string CupsDefaultDestination() {
  HttpPtr http = Connect();
  if (http == nullptr) {
    return "";
  }
  DestPtr dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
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
