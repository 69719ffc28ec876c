// ICU's normalisation and transliteration, for the nearest Windows-1252 form of host text.
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/dos/dos_internal.h"

namespace {

std::u32string CodePoints(const icu::UnicodeString& text) {
  std::u32string out;
  out.reserve(static_cast<std::size_t>(text.length()));
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    out.push_back(static_cast<char32_t>(text.char32At(i)));
  }
  return out;
}

// Made once: building the rules takes milliseconds. Null when ICU's data lacks them.
icu::Transliterator* Latin() {
  static const std::unique_ptr<icu::Transliterator> latin = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return latin.get();
}

}  // namespace

namespace dos_detail {

std::u32string ComposedCodePoints(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status)) {
    icu::UnicodeString composed = nfc->normalize(text, status);
    if (U_SUCCESS(status)) {
      return CodePoints(composed);
    }
  }
  return CodePoints(text);
}

std::u32string NearestLatin(std::u32string_view text) {
  icu::UnicodeString spelled;
  for (char32_t c : text) {
    spelled.append(static_cast<UChar32>(c));
  }
  if (icu::Transliterator* latin = Latin()) {
    latin->transliterate(spelled);
  }
  return CodePoints(spelled);
}

}  // namespace dos_detail
