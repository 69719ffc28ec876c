/*
 * Writes single CSV fields and reads records one at a time. CsvReader keeps its position, line
 * number and first fault; Next skips blank lines, then collects fields, quoted ones in an inner
 * loop, until a line ending or the end of the text. Once a fault is set, Next gives nothing more.
 */
#include "import/csv.h"

std::string CsvField(std::string_view text) {
  // Only fields holding a comma, quote, CR or LF are quoted; a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

CsvReader::CsvReader(std::string_view text) : text_(text) {
  // The UTF-8 byte order mark.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
    pos_ = 3;
  }
}

std::optional<CsvRecord> CsvReader::Next() {
  while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) {
    if (text_[pos_] == '\n') {
      ++line_;
    }
    ++pos_;
  }
  if (pos_ >= text_.size() || !error_.empty()) {
    return std::nullopt;
  }
  CsvRecord record;
  record.line = line_;
  std::string field;
  bool quotedField = false;
  for (;;) {
    // A quote opens a quoted field only at a field's start; elsewhere it is kept as an ordinary
    // character.
    if (pos_ < text_.size() && text_[pos_] == '"' && field.empty() && !quotedField) {
      quotedField = true;
      ++pos_;
      const int quoteLine = line_;
      for (;;) {
        if (pos_ >= text_.size()) {
          error_ = "line " + std::to_string(quoteLine) + ": a quoted field has no closing quote";
          return std::nullopt;
        }
        const char c = text_[pos_++];
        if (c == '"') {
          if (pos_ < text_.size() && text_[pos_] == '"') {
            field += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (c == '\n') {
          ++line_;
        }
        field += c;
      }
      if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
        error_ = "line " + std::to_string(line_) + ": text follows a closing quote";
        return std::nullopt;
      }
      // Back to the top, where quotedField keeps a further quote from opening the field again.
      continue;
    }
    if (pos_ >= text_.size() || text_[pos_] == '\n' ||
        (text_[pos_] == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] == '\n'))) {
      record.fields.push_back(std::move(field));
      if (pos_ < text_.size() && text_[pos_] == '\r') {
        ++pos_;
      }
      if (pos_ < text_.size()) {
        ++pos_;
        // Counts the line being left; at the end of the text no line is counted.
        ++line_;
      }
      return record;
    }
    if (text_[pos_] == ',') {
      record.fields.push_back(std::move(field));
      field.clear();
      quotedField = false;
      ++pos_;
      continue;
    }
    field += text_[pos_++];
  }
}
