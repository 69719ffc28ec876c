#include "platform/print/pdf_spool.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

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
  explicit PdfSpool(std::string target) : target_(std::move(target)) {
    // The writer's process id names its temporary file, so two programs never share one.
    temp_ = target_ + "." + std::to_string(getpid()) + ".tmp";
  }
  ~PdfSpool() override { Abandon(); }

  int Start(const char*, std::function<bool()>) override {
    RemoveStaleTemporaries();
    int error = DosCreateNew(temp_.c_str(), &file_);
    if (error == DOSERR_FILE_EXISTS) {
      // Left by a run of a program with the same process id, which is gone: ours to replace.
      DosDelete(temp_.c_str());
      error = DosCreateNew(temp_.c_str(), &file_);
    }
    if (error != DOSERR_OK) {
      file_ = -1;
      return SpoolResult(error);
    }
    created_ = true;
    return 1;
  }

  // The document comes in small pieces; they reach the file a page or a buffer at a time.
  int Write(const unsigned char* data, unsigned int length) override {
    try {
      buffer_.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
      return SP_OUTOFMEMORY;
    }
    return buffer_.size() >= kBufferSize ? Flush() : 1;
  }

  int PageDone(int page) override {
    int result = Flush();
    RunPageHook(page);
    return result;
  }

  int Finish() override {
    if (int flushed = Flush(); flushed <= 0) {
      return flushed;
    }
    int error = DosCommit(file_);
    int closeError = DosClose(file_);
    file_ = -1;
    if (error == DOSERR_OK) {
      error = closeError;
    }
    if (error == DOSERR_OK) {
      error = DosReplaceFile(temp_.c_str(), target_.c_str(), nullptr);
    }
    if (error != DOSERR_OK) {
      return SpoolResult(error);
    }
    created_ = false;
    return 1;
  }

  void Abandon() override {
    if (file_ >= 0) {
      DosClose(file_);
      file_ = -1;
    }
    if (created_) {
      DosDelete(temp_.c_str());
      created_ = false;
    }
  }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  // Temporary files of this output whose writer has gone (a crash, a kill) are removed; those of a
  // writer that still runs are left to it.
  void RemoveStaleTemporaries() const {
    const std::size_t cut = target_.find_last_of('\\');
    const std::string dir = target_.substr(0, cut + 1);
    DosFindData found;
    for (int error = DosFindFirst((target_ + ".*.tmp").c_str(), DOS_ATTR_NORMAL, &found);
         error == DOSERR_OK; error = DosFindNext(&found)) {
      // The search matched "<output>.*.tmp"; what lies between the last two dots is the pid.
      const std::string name = found.name;
      const std::size_t end = name.size() - 4;
      const std::size_t dot = name.rfind('.', end - 1);
      const std::string pid = dot == std::string::npos ? "" : name.substr(dot + 1, end - dot - 1);
      if (pid.empty() || pid.size() > 9 ||
          pid.find_first_not_of("0123456789") != std::string::npos) {
        continue;
      }
      if (kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH) {
        DosDelete((dir + name).c_str());
      }
    }
    DosFindClose(&found);
  }

  int Flush() {
    unsigned done = 0;
    int error = buffer_.empty()
                    ? DOSERR_OK
                    : DosWrite(file_, buffer_.data(), static_cast<unsigned>(buffer_.size()), &done);
    if (error == DOSERR_OK && done != buffer_.size()) {
      error = DOSERR_DISK_FULL;
    }
    buffer_.clear();
    return error == DOSERR_OK ? 1 : SpoolResult(error);
  }

  std::string buffer_;
  std::string target_;
  std::string temp_;
  DosHandle file_ = -1;
  bool created_ = false;  // the temporary file exists and is ours to remove
};

}  // namespace

std::unique_ptr<gdi::PrintSpool> MakePdfSpool(const char* dosPath) {
  if (dosPath == nullptr || *dosPath == '\0') {
    return nullptr;
  }
  // A port that is a symbolic link is printed through: the file goes beside the link's final
  // target, and the link stays. A port in a missing directory fails when the job starts, where
  // the failure is reported.
  char target[4096];
  if (DosResolveLinks(dosPath, target, sizeof target) != DOSERR_OK &&
      DosFullPath(dosPath, target, sizeof target) != DOSERR_OK) {
    return nullptr;
  }
  return std::make_unique<PdfSpool>(target);
}

}  // namespace print
