// Reads a PDF back with poppler-utils: page count, text, words with their boxes, and fonts.
#pragma once

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace test_support {

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      out.append(buffer, n);
    }
    pclose(pipe);
  }
  return out;
}

inline std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

// -1 when the file is no readable PDF.
inline int PdfPageCount(const std::string& path) {
  std::smatch m;
  std::string info = RunCommand("pdfinfo " + Quoted(path) + " 2>/dev/null");
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// The text of one page (from 1), in reading order with the layout kept.
inline std::string PdfPageText(const std::string& path, int page) {
  const std::string p = std::to_string(page);
  return RunCommand("pdftotext -layout -f " + p + " -l " + p + " " + Quoted(path) +
                    " - 2>/dev/null");
}

// A word pdftotext -bbox finds, with its box in points.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> PdfPageWords(const std::string& path, int page) {
  const std::string p = std::to_string(page);
  std::string html =
      RunCommand("pdftotext -bbox -f " + p + " -l " + p + " " + Quoted(path) + " - 2>/dev/null");
  std::vector<PdfWord> words;
  static const std::regex kWord(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kWord);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

// pdffonts' table: one line per font, with its "emb" column.
inline std::string PdfFonts(const std::string& path) {
  return RunCommand("pdffonts " + Quoted(path) + " 2>/dev/null");
}

}  // namespace test_support
