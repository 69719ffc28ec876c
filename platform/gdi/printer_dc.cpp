// Printer device contexts: a document DC whose bytes go to the spool of a built-in printer driver,
// with the escapes that start, page and end the job.
#include <cairo-pdf.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "platform/dos/codepage.h"
#include "platform/dos/trace.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/printer_driver.h"
#include "platform/kernel/module.h"

namespace gdi {

namespace {

struct PrinterJob {
  // A job moves from Ready to Started at STARTDOC and to Ended at ENDDOC; Fail can move it to
  // Failed from any phase, and it stays there.
  enum class Phase { Ready, Started, Ended, Failed };

  HINSTANCE module = nullptr;
  std::unique_ptr<PrintSpool> spool;
  HDC dc = nullptr;
  ABORTPROC abort = nullptr;
  Phase phase = Phase::Ready;
  std::string pending;  // what the document wrote before STARTDOC
  int writeResult = 1;  // the spool's answer to the last write
  int result = 0;       // why a failed job failed
  int pages = 0;

  // With no abort procedure the job always goes on; otherwise the procedure is asked with code 0.
  bool KeepGoing() const { return abort == nullptr || abort(dc, 0) != FALSE; }

  // This is the byte sink of the PDF surface; returning false makes cairo record a write error,
  // which SurfaceFailure turns back into writeResult.
  bool Write(const unsigned char* data, unsigned int length) {
    switch (phase) {
      case Phase::Ready:
        try {
          // Output the surface writes before STARTDOC is held here, because the spool is not
          // started yet.
          pending.append(reinterpret_cast<const char*>(data), length);
        } catch (const std::bad_alloc&) {
          writeResult = SP_OUTOFMEMORY;
          return false;
        }
        return true;
      case Phase::Started:
        writeResult = spool->Write(data, length);
        return writeResult > 0;
      case Phase::Ended:
      case Phase::Failed:
        // Bytes are dropped but reported as written, so cairo does not raise a write error for a
        // job that is already over.
        return true;  // the end of an abandoned document goes nowhere
    }
    return false;
  }

  int Fail(int code) {
    // Only the first failure counts: its code is kept, and the spool is abandoned just once,
    // however often Fail is called.
    if (phase != Phase::Failed) {
      phase = Phase::Failed;
      result = code;
      spool->Abandon();
    }
    return result;
  }

  // The failure cairo reports for the document so far, or 0.
  int SurfaceFailure(cairo_surface_t* surface) const {
    switch (cairo_surface_status(surface)) {
      case CAIRO_STATUS_SUCCESS:
        return 0;
      case CAIRO_STATUS_NO_MEMORY:
        return SP_OUTOFMEMORY;
      case CAIRO_STATUS_WRITE_ERROR:
        // A write error from the spool's own non-positive answer keeps that answer, such as
        // SP_OUTOFDISK; otherwise it is reported as SP_ERROR.
        return writeResult <= 0 ? writeResult : SP_ERROR;
      default:
        return SP_ERROR;
    }
  }
};

std::unordered_map<HDC, std::shared_ptr<PrinterJob>>& Jobs() {
  // Shared pointers, because the DC's write callback holds the job too and may still write after
  // the map entry is gone.
  static std::unordered_map<HDC, std::shared_ptr<PrinterJob>> jobs;
  return jobs;
}

PrinterJob* FindJob(HDC dc) {
  auto found = Jobs().find(dc);
  return found != Jobs().end() ? found->second.get() : nullptr;
}

int StartDoc(PrinterJob& job, DeviceContext& context, int inSize, const void* in) {
  std::string title;
  if (in != nullptr && inSize > 0) {
    title.assign(static_cast<const char*>(in), static_cast<std::size_t>(inSize));
    // Cut at the first NUL: an inSize of 9 over "Report", a NUL and two more bytes gives "Report".
    title = title.substr(0, title.find('\0'));
  }
  cairo_pdf_surface_set_metadata(context.target(), CAIRO_PDF_METADATA_TITLE,
                                 AnsiToUtf8(title).c_str());
  // The spool may call back while it waits; the job must outlive the started spool, as it does
  // here.
  int started = job.spool->Start(title.c_str(), [&job] { return job.KeepGoing(); });
  if (started <= 0) {
    return job.Fail(started);
  }
  // Set before the buffered bytes are written, since in the Ready phase Write would only append
  // them to pending again.
  job.phase = PrinterJob::Phase::Started;
  // Moving the buffer out leaves job.pending empty, so nothing is buffered twice.
  std::string pending = std::move(job.pending);
  if (!pending.empty() && !job.Write(reinterpret_cast<const unsigned char*>(pending.data()),
                                     static_cast<unsigned int>(pending.size()))) {
    return job.Fail(job.writeResult);
  }
  return 1;
}

int NewFrame(PrinterJob& job, DeviceContext& context) {
  cairo_show_page(context.Begin());
  // A printed page keeps only the calls of the page being drawn.
  context.calls.clear();
  // Ending a page can write through Write, so a spool refusal appears here as a surface failure.
  if (int failure = job.SurfaceFailure(context.target()); failure != 0) {
    return job.Fail(failure);
  }
  // Pages are counted from 1: the first NEWFRAME reports page 1.
  if (int done = job.spool->PageDone(++job.pages); done <= 0) {
    return job.Fail(done);
  }
  if (!job.KeepGoing()) {
    return job.Fail(SP_APPABORT);
  }
  return 1;
}

int EndDoc(PrinterJob& job, DeviceContext& context) {
  // Finishing flushes the rest of the document through Write while the phase is still Started;
  // setting Ended first would make Write drop that tail.
  cairo_surface_finish(context.target());
  if (int failure = job.SurfaceFailure(context.target()); failure != 0) {
    return job.Fail(failure);
  }
  if (int finished = job.spool->Finish(); finished <= 0) {
    return job.Fail(finished);
  }
  job.phase = PrinterJob::Phase::Ended;
  return 1;
}

const char* EscapeName(int escape) {
  switch (escape) {
    case NEWFRAME:
      return "NEWFRAME";
    case SETABORTPROC:
      return "SETABORTPROC";
    case STARTDOC:
      return "STARTDOC";
    case ENDDOC:
      return "ENDDOC";
    default:
      return "an escape";
  }
}

int RunEscape(HDC dc, int escape, int inSize, const void* in) {
  PrinterJob* job = FindJob(dc);
  DeviceContext* context = LookupDC(dc);
  if (job == nullptr || context == nullptr) {
    return 0;
  }
  using Phase = PrinterJob::Phase;
  if (escape == SETABORTPROC) {
    // Taken in any phase, even after a failure, and a null procedure clears it.
    job->abort = reinterpret_cast<ABORTPROC>(const_cast<void*>(in));
    return 1;
  }
  if (escape != STARTDOC && escape != NEWFRAME && escape != ENDDOC) {
    TraceFixme("Escape", "escape %d is not implemented", escape);
    return 0;
  }
  if (job->phase == Phase::Failed) {
    // A failed job answers every later page escape with its first failure code.
    return job->result;
  }
  // STARTDOC needs a Ready job and the others a Started one, so NEWFRAME before STARTDOC or a
  // second ENDDOC gives SP_ERROR without failing the job.
  const Phase wanted = escape == STARTDOC ? Phase::Ready : Phase::Started;
  if (job->phase != wanted) {
    return SP_ERROR;
  }
  switch (escape) {
    case STARTDOC:
      return StartDoc(*job, *context, inSize, in);
    case NEWFRAME:
      return NewFrame(*job, *context);
    default:
      return EndDoc(*job, *context);
  }
}

}  // namespace

bool DeletePrinterDC(HDC dc) {
  auto found = Jobs().find(dc);
  if (found == Jobs().end()) {
    return false;
  }
  // Copied before the erase, so the job stays alive for the steps below.
  std::shared_ptr<PrinterJob> job = found->second;
  Jobs().erase(found);
  if (job->phase == PrinterJob::Phase::Ready || job->phase == PrinterJob::Phase::Started) {
    // An unfinished job is abandoned before the DC goes, so its partial output never reaches the
    // spool.
    job->Fail(SP_ERROR);
  }
  UnregisterDC(dc);
  HINSTANCE module = job->module;
  // The spool, made by the driver's entry point, is destroyed while the driver that made it is
  // still loaded.
  job->spool.reset();
  FreeLibrary(module);
  return true;
}

}  // namespace gdi

HDC CreateDC(const char* driver, const char* device, const char* port, const DEVMODE* settings) {
  RYDA_TRACE(kTracePrint, "CreateDC driver %s, device %s, port %s%s", driver ? driver : "(null)",
             device ? device : "(null)", port ? port : "(null)",
             settings != nullptr ? ", with settings" : "");
  if (driver == nullptr || *driver == '\0') {
    return nullptr;
  }
  const std::string fileName = std::string(driver) + ".DRV";
  HINSTANCE module = LoadLibrary(fileName.c_str());
  // A result below 32 is an error code, not a module handle.
  if (reinterpret_cast<std::uintptr_t>(module) < 32) {
    return nullptr;
  }
  auto open =
      reinterpret_cast<gdi::OPENPRINTSPOOLPROC>(GetProcAddress(module, gdi::kOpenPrintSpoolEntry));
  gdi::PageSetup page;
  std::unique_ptr<gdi::PrintSpool> spool =
      open != nullptr ? open(device, port, settings, &page) : nullptr;
  if (spool == nullptr) {
    FreeLibrary(module);
    return nullptr;
  }
  auto job = std::make_shared<gdi::PrinterJob>();
  job->module = module;
  job->spool = std::move(spool);
  HDC dc = gdi::CreateDocumentDC(
      gdi::DocumentFormat::Pdf, page,
      [job](const unsigned char* data, unsigned int length) { return job->Write(data, length); });
  if (dc == nullptr) {
    FreeLibrary(module);
    return nullptr;
  }
  job->dc = dc;
  // The job is registered only once the DC exists, so Escape finds a job only for a DC that
  // CreateDC made.
  gdi::Jobs()[dc] = job;
  RYDA_TRACE(kTracePrint, "CreateDC: %p", static_cast<void*>(dc));
  return dc;
}

int Escape(HDC dc, int escape, int inSize, const void* in, void* /*out*/) {
  const int result = gdi::RunEscape(dc, escape, inSize, in);
  RYDA_TRACE(kTracePrint, "Escape %s (%d) on %p: %d", gdi::EscapeName(escape), escape,
             static_cast<void*>(dc), result);
  return result;
}
