/*
 * Buffers reads and writes on a DOS file handle through one buffer that at any moment holds
 * read-ahead data, bytes waiting to be written, or nothing, as use_ records. hostPos_ follows
 * where the host file position stands, and LogicalPos derives the caller's position from it and
 * from bufPos_ and bufEnd_. Reading first flushes pending writes, and writing after a read seeks
 * the host back to the caller's position, so the buffer never holds both kinds of data. The first
 * failure is kept by Fail, and Read, Write, Flush and Seek do nothing until Reset clears it.
 */
#include "framework/streams/buf_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The DOS services move at most this much in one call.
constexpr std::size_t kMaxChunk = std::numeric_limits<unsigned>::max() / 2;

}  // namespace

// An unknown mode fails with DOSERR_INVALID_FUNCTION; on any failure open_ stays false, so every
// later operation returns at once.
BufStream::BufStream(const char* dosPath, Mode mode, std::size_t bufferSize) : buffer_(bufferSize) {
  int err;
  switch (mode) {
    case OpenRead:
      err = DosOpen(dosPath, DOS_READ, &handle_);
      break;
    case OpenWrite:
      err = DosOpen(dosPath, DOS_WRITE, &handle_);
      break;
    case Create:
      err = DosCreate(dosPath, &handle_);
      break;
    case CreateNew:
      err = DosCreateNew(dosPath, &handle_);
      break;
    default:
      err = DOSERR_INVALID_FUNCTION;
      break;
  }
  if (err == DOSERR_OK) {
    open_ = true;
  } else {
    Fail(stInitError, err);
  }
}

BufStream::BufStream(DosHandle handle, std::size_t bufferSize)
    : handle_(handle), open_(true), buffer_(bufferSize) {}

BufStream::~BufStream() {
  Close();
}

// Only the first failure is recorded; later ones leave status_ and errorInfo_ as they were.
void BufStream::Fail(int status, int dosError) {
  if (status_ == stOk) {
    status_ = status;
    errorInfo_ = dosError;
  }
}

void BufStream::Reset() {
  status_ = stOk;
  errorInfo_ = 0;
}

// Reading with hostPos_ 1000, bufEnd_ 512 and bufPos_ 100 gives 1000 - 412 = 588; writing with
// hostPos_ 1000 and 30 bytes pending gives 1030.
long BufStream::LogicalPos() const {
  switch (use_) {
    case BufferUse::Reading:
      return hostPos_ - static_cast<long>(bufEnd_ - bufPos_);
    case BufferUse::Writing:
      return hostPos_ + static_cast<long>(bufPos_);
    default:
      return hostPos_;
  }
}

long BufStream::GetPos() const {
  return LogicalPos();
}

bool BufStream::FlushWrites() {
  if (use_ != BufferUse::Writing) {
    return true;
  }
  // The buffer is marked empty before the write, so after a failure it holds nothing; hostPos_
  // still moves by the bytes the host reports written.
  std::size_t pending = bufPos_;
  use_ = BufferUse::None;
  bufPos_ = 0;
  if (pending == 0) {
    return true;
  }
  unsigned done = 0;
  int err = DosWrite(handle_, buffer_.data(), static_cast<unsigned>(pending), &done);
  hostPos_ += done;
  // What did not reach the file is dropped; the status tells the caller.
  if (err != DOSERR_OK) {
    Fail(stWriteError, err);
    return false;
  }
  return true;
}

std::size_t BufStream::Read(void* buf, std::size_t count) {
  // Pending writes go out first so that hostPos_ is where the next read starts.
  if (status_ != stOk || !open_ || !FlushWrites()) {
    return 0;
  }
  unsigned char* out = static_cast<unsigned char*>(buf);
  std::size_t delivered = 0;
  while (delivered < count) {
    if (use_ == BufferUse::Reading && bufPos_ < bufEnd_) {
      std::size_t n = std::min(count - delivered, bufEnd_ - bufPos_);
      std::memcpy(out + delivered, buffer_.data() + bufPos_, n);
      bufPos_ += n;
      delivered += n;
      continue;
    }
    std::size_t want = count - delivered;
    // Large reads go straight to the caller; small ones refill the buffer.
    bool direct = want >= buffer_.size();
    unsigned char* target = direct ? out + delivered : buffer_.data();
    unsigned ask = static_cast<unsigned>(std::min(direct ? want : buffer_.size(), kMaxChunk));
    unsigned got = 0;
    int err = DosRead(handle_, target, ask, &got);
    hostPos_ += got;
    if (direct) {
      // The buffer was empty before a direct read and does not hold the bytes just read, so it
      // stays unused.
      use_ = BufferUse::None;
      bufPos_ = bufEnd_ = 0;
      delivered += got;
    } else {
      use_ = BufferUse::Reading;
      bufPos_ = 0;
      bufEnd_ = got;
    }
    if (err != DOSERR_OK) {
      Fail(stReadError, err);
    } else if (got == 0) {
      Fail(stReadError, 0);
    }
    if (status_ != stOk) {
      // Deliver what the buffer holds before stopping.
      if (!direct) {
        std::size_t n = std::min(count - delivered, bufEnd_);
        std::memcpy(out + delivered, buffer_.data(), n);
        bufPos_ = n;
        delivered += n;
      }
      break;
    }
  }
  // When the loop stopped on a failure this call changes nothing, because the first status is
  // kept.
  if (delivered < count) {
    Fail(stReadError, 0);
  }
  return delivered;
}

void BufStream::Write(const void* buf, std::size_t count) {
  if (status_ != stOk || !open_) {
    return;
  }
  // Without this seek the bytes would land after the read-ahead instead of at the position the
  // caller sees.
  if (use_ == BufferUse::Reading) {
    // The host stands after the read-ahead; writing continues at the caller's position.
    long pos = LogicalPos();
    use_ = BufferUse::None;
    bufPos_ = bufEnd_ = 0;
    long newPos = 0;
    int err = DosSeek(handle_, pos, DOS_SEEK_SET, &newPos);
    if (err != DOSERR_OK) {
      Fail(stWriteError, err);
      return;
    }
    hostPos_ = newPos;
  }
  const unsigned char* in = static_cast<const unsigned char*>(buf);
  while (count > 0) {
    if (use_ != BufferUse::Writing) {
      use_ = BufferUse::Writing;
      bufPos_ = 0;
    }
    // An empty buffer and a count of at least its size go straight to the host; with a 512-byte
    // buffer, 1500 bytes leave in one DosWrite.
    if (bufPos_ == 0 && count >= buffer_.size()) {
      unsigned chunk = static_cast<unsigned>(std::min(count, kMaxChunk));
      unsigned done = 0;
      int err = DosWrite(handle_, in, chunk, &done);
      hostPos_ += done;
      if (err != DOSERR_OK) {
        Fail(stWriteError, err);
        return;
      }
      in += chunk;
      count -= chunk;
      continue;
    }
    std::size_t n = std::min(count, buffer_.size() - bufPos_);
    std::memcpy(buffer_.data() + bufPos_, in, n);
    bufPos_ += n;
    in += n;
    count -= n;
    // A full buffer is written out at once; a failed flush ends the write with the status set.
    if (bufPos_ == buffer_.size() && !FlushWrites()) {
      return;
    }
  }
}

bool BufStream::Flush() {
  if (status_ != stOk || !open_) {
    return false;
  }
  return FlushWrites();
}

bool BufStream::Commit() {
  // An error from Flush or an earlier status stops Commit before DosCommit.
  if (!Flush()) {
    return false;
  }
  int err = DosCommit(handle_);
  if (err != DOSERR_OK) {
    Fail(stWriteError, err);
  }
  return status_ == stOk;
}

// A second Close makes no DOS call and only reports the status. After an error, pending bytes are
// not written, but the handle is still closed.
bool BufStream::Close() {
  if (!open_) {
    return status_ == stOk;
  }
  if (status_ == stOk) {
    FlushWrites();
  }
  open_ = false;
  use_ = BufferUse::None;
  bufPos_ = bufEnd_ = 0;
  int err = DosClose(handle_);
  if (err != DOSERR_OK) {
    Fail(stWriteError, err);
  }
  return status_ == stOk;
}

long BufStream::GetSize() {
  // After an earlier failure the flush is skipped but the size is still measured.
  if (!open_ || (status_ == stOk && !FlushWrites())) {
    return -1;
  }
  long pos = LogicalPos();
  long size = 0;
  int err = DosSeek(handle_, 0, DOS_SEEK_END, &size);
  if (err == DOSERR_OK) {
    // The second seek puts the host back at hostPos_, so reading and writing go on where they
    // stood.
    err = DosSeek(handle_, hostPos_, DOS_SEEK_SET, nullptr);
  }
  if (err != DOSERR_OK) {
    Fail(stError, err);
    return -1;
  }
  // A Seek past the end can put the logical position beyond the file's size, and the larger of the
  // two is returned.
  return std::max(size, pos);
}

void BufStream::Seek(long pos) {
  if (status_ != stOk || !open_ || !FlushWrites()) {
    return;
  }
  // With hostPos_ 1000 and bufEnd_ 512, the buffer covers 488 to 1000, so Seek(600) only sets
  // bufPos_ to 112 and makes no host call.
  long bufferStart = hostPos_ - static_cast<long>(bufEnd_);
  if (use_ == BufferUse::Reading && pos >= bufferStart && pos <= hostPos_) {
    bufPos_ = static_cast<std::size_t>(pos - bufferStart);
    return;
  }
  use_ = BufferUse::None;
  bufPos_ = bufEnd_ = 0;
  long newPos = 0;
  int err = DosSeek(handle_, pos, DOS_SEEK_SET, &newPos);
  if (err != DOSERR_OK) {
    Fail(stError, err);
    return;
  }
  hostPos_ = newPos;
}
