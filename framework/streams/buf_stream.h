// The framework's buffered file stream over the DOS file services.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/dos/dos.h"

class BufStream {
 public:
  enum Mode { OpenRead, OpenWrite, Create, CreateNew };

  // Status values; once one other than stOk is set, reads and writes do nothing until Reset.
  enum {
    stOk = 0,
    stError = -1,
    stInitError = -2,
    stReadError = -3,
    stWriteError = -4,
    stGetError = -5,
    stPutError = -6,
  };

  // OpenWrite opens an existing file without truncating it; Create truncates or creates;
  // CreateNew fails when the file exists. A failure sets stInitError.
  BufStream(const char* dosPath, Mode mode, std::size_t bufferSize);
  // Takes over a handle that is open for writing (a new temporary file).
  BufStream(DosHandle handle, std::size_t bufferSize);
  ~BufStream();
  BufStream(const BufStream&) = delete;
  BufStream& operator=(const BufStream&) = delete;

  // Delivers up to `count` bytes and returns how many; fewer than asked sets stReadError
  // (ErrorInfo 0 at the end of the file).
  std::size_t Read(void* buf, std::size_t count);
  void Write(const void* buf, std::size_t count);
  // Writes the buffered bytes to the file.
  bool Flush();
  // Flush, then make the file durable on the disk.
  bool Commit();
  // Flush and close; reports errors the host gives at close. Returns whether all went well.
  bool Close();

  long GetPos() const;
  long GetSize();
  void Seek(long pos);

  int Status() const { return status_; }
  int ErrorInfo() const { return errorInfo_; }
  void Reset();

 private:
  enum class BufferUse { None, Reading, Writing };

  void Fail(int status, int dosError);
  bool FlushWrites();
  long LogicalPos() const;

  DosHandle handle_ = -1;
  bool open_ = false;
  int status_ = stOk;
  int errorInfo_ = 0;
  std::vector<unsigned char> buffer_;
  BufferUse use_ = BufferUse::None;
  long hostPos_ = 0;        // where the host file position stands
  std::size_t bufPos_ = 0;  // next byte to deliver, or the count of bytes waiting to be written
  std::size_t bufEnd_ = 0;  // bytes of file data in the buffer while reading
};
