/*
 * Reads a whole file through the DOS handle calls, and splits a file name off a DOS path.
 * DosReadFile opens the file, seeks to the end to learn its size, rewinds, and reads in chunks. It
 * closes the handle before choosing its result.
 */
#include "platform/dos/whole_file.h"

#include "platform/dos/dos.h"

int DosReadFile(const char* path, std::string* content, long limit, bool* overLimit) {
  content->clear();
  if (overLimit != nullptr) {
    *overLimit = false;
  }
  DosHandle handle = -1;
  int error = DosOpen(path, DOS_READ, &handle);
  if (error != DOSERR_OK) {
    return error;
  }
  long size = 0;
  error = DosSeek(handle, 0, DOS_SEEK_END, &size);
  if (error == DOSERR_OK) {
    error = DosSeek(handle, 0, DOS_SEEK_SET, nullptr);
  }
  // For example, a size of 10 with limit 5 reads nothing and returns DOSERR_OK with *overLimit
  // true.
  bool over = size > limit;
  if (error == DOSERR_OK && !over) {
    content->reserve(static_cast<std::size_t>(size));
    // Read to the end rather than to the size seen: a file that grows meanwhile is read whole.
    char buffer[65536];
    unsigned done = 0;
    while ((error = DosRead(handle, buffer, sizeof buffer, &done)) == DOSERR_OK && done > 0) {
      content->append(buffer, done);
      // Growth past the limit during the read also counts as over.
      if (content->size() > static_cast<unsigned long>(limit)) {
        over = true;
        break;
      }
    }
  }
  DosClose(handle);
  if (error != DOSERR_OK || over) {
    content->clear();
  }
  if (overLimit != nullptr) {
    *overLimit = error == DOSERR_OK && over;
  }
  return error;
}

std::string_view DosFileName(std::string_view path) {
  // "C:\DIR\A.TXT" and "C:A.TXT" both give "A.TXT"; a path with neither separator is returned
  // whole.
  const std::size_t cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}
