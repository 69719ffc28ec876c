/*
 * Buffers a print job's bytes and writes them to a DOS file through DosBeginWrite, DosWrite and
 * DosEndWrite. Start opens the write. Write collects data and flushes it at 64 KiB. PageDone
 * flushes and then runs the page hook, and Finish flushes and ends the write. Abandon, which the
 * destructor also runs, drops a write that was begun but not ended. DOS errors become spool
 * results: a full disk is SP_OUTOFDISK and any other error is SP_ERROR.
 */
#include "platform/print/pdf_spool.h"

#include <new>
#include <string>

#include "platform/dos/dos.h"
#include "platform/print/page_hook.h"

namespace print {

namespace {

int SpoolResult(int dosError) {
  return dosError == DOSERR_DISK_FULL ? SP_OUTOFDISK : SP_ERROR;
}

class PdfSpool : public gdi::PrintSpool {
 public:
  explicit PdfSpool(std::string target) : target_(std::move(target)) {}
  ~PdfSpool() override { Abandon(); }

  int Start(const char*, std::function<bool()>) override {
    const int error = DosBeginWrite(target_.c_str(), &file_);
    if (error != DOSERR_OK) {
      // -1 marks that no write is open, so Abandon and the destructor leave the handle alone.
      file_ = -1;
      return SpoolResult(error);
    }
    return 1;
  }

  // The document comes in small pieces; they reach the file a page or a buffer at a time.
  int Write(const unsigned char* data, unsigned int length) override {
    try {
      buffer_.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
      return SP_OUTOFMEMORY;
    }
    // 64 * 1024 is 65536 bytes; a Write that brings the buffer to that size or more writes the
    // whole buffer out at once, otherwise it just reports success.
    return buffer_.size() >= kBufferSize ? Flush() : 1;
  }

  int PageDone(int page) override {
    int result = Flush();
    RunPageHook(page);
    return result;
  }

  int Finish() override {
    // When the flush fails, the write is not ended and file_ stays open, so the destructor's
    // Abandon discards it.
    if (int flushed = Flush(); flushed <= 0) {
      return flushed;
    }
    const int error = DosEndWrite(file_);
    file_ = -1;
    return error == DOSERR_OK ? 1 : SpoolResult(error);
  }

  void Abandon() override {
    if (file_ >= 0) {
      DosAbandonWrite(file_);
      file_ = -1;
    }
  }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  int Flush() {
    unsigned done = 0;
    int error = buffer_.empty()
                    ? DOSERR_OK
                    : DosWrite(file_, buffer_.data(), static_cast<unsigned>(buffer_.size()), &done);
    // A short write counts as a full disk. The buffer is cleared on failure too, so its bytes are
    // never retried.
    if (error == DOSERR_OK && done != buffer_.size()) {
      error = DOSERR_DISK_FULL;
    }
    buffer_.clear();
    return error == DOSERR_OK ? 1 : SpoolResult(error);
  }

  std::string buffer_;
  std::string target_;
  DosHandle file_ = -1;
};

}  // namespace

std::unique_ptr<gdi::PrintSpool> MakePdfSpool(const char* dosPath) {
  if (dosPath == nullptr || *dosPath == '\0') {
    return nullptr;
  }
  // A port in a missing directory fails when the job starts, where the failure is reported.
  char target[4096];
  if (DosFullPath(dosPath, target, sizeof target) != DOSERR_OK) {
    return nullptr;
  }
  return std::make_unique<PdfSpool>(target);
}

}  // namespace print
