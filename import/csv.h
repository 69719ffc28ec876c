// Comma-separated values as RFC 4180 writes them: fields with a comma, a quote or a line break are
// quoted, quotes inside doubled, records ended by CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;  // the line it starts on, from 1
};

// The field as it goes into a record.
std::string CsvField(std::string_view text);

// Reads records one by one; LF alone also ends a record, a UTF-8 byte order mark at the start is
// skipped, and blank lines are no records.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  // The next record, or none at the end or on a fault (then error() says what and where).
  std::optional<CsvRecord> Next();
  const std::string& error() const { return error_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::string error_;
};
