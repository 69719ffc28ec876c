#pragma once

#include <map>
#include <string>

namespace print {

// The exported entry points of "PDF.DRV".
std::map<std::string, void*> PdfDriverEntries();

}  // namespace print
