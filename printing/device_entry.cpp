/*
 * Splits the printer entry in place, one comma-separated item per call, stepping with AnsiNext so
 * double-byte characters stay whole.
 */
#include "printing/device_entry.h"

#include "platform/user/user.h"

char* NextDeviceItem(char** position) {
  char* item = *position;
  char* p = item;
  while (*p != '\0' && *p != ',') {
    p = const_cast<char*>(AnsiNext(p));
  }
  if (*p == ',') {
    *p++ = '\0';
    while (*p == ' ' || *p == '\t') {
      p = const_cast<char*>(AnsiNext(p));
    }
  }
  *position = p;
  return item;
}
