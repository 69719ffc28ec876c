// ICU's normalisation and transliteration, for the nearest Windows-1252 form of host text. Only
// text with characters Windows-1252 lacks comes here, so ICU is opened at the first such text.
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>
#include <unicode/uversion.h>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_library.h"

namespace {

// ICU's C symbols carry its major version ("utrans_openU_72"); the header's renaming macros spell
// them, and these spell the macros' result as text.
#define RYDA_ICU_TEXT(x) #x
#define RYDA_ICU_SYMBOL(x) RYDA_ICU_TEXT(x)

#define RYDA_ICU_CALLS(X)  \
  X(u_strFromUTF8WithSub)  \
  X(unorm2_getNFCInstance) \
  X(unorm2_normalize)      \
  X(utrans_openU)          \
  X(utrans_transUChars)

struct IcuCalls {
#define RYDA_ICU_MEMBER(name) decltype(&::name) name;
  RYDA_ICU_CALLS(RYDA_ICU_MEMBER)
#undef RYDA_ICU_MEMBER
};

// Null when ICU cannot be opened; the text then keeps its characters as they are.
const IcuCalls* Icu() {
  static IcuCalls calls;
  static const bool loaded =
      dos_host::LoadCalls("libicui18n.so." RYDA_ICU_SYMBOL(U_ICU_VERSION_MAJOR_NUM), &calls,
                          [](IcuCalls* t, auto find) {
#define RYDA_ICU_FIND(name) find(RYDA_ICU_SYMBOL(name), t->name);
                            RYDA_ICU_CALLS(RYDA_ICU_FIND)
#undef RYDA_ICU_FIND
                          });
  return loaded ? &calls : nullptr;
}

std::u32string CodePoints(const std::u16string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

std::u16string Utf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// Runs an ICU call that writes into a buffer of a given capacity, once more with the size it
// asks for when the first buffer is too small. Empty when the call fails.
template <typename Call>
std::u16string Grown(std::size_t guess, Call call) {
  std::u16string out(guess, u'\0');
  for (int tries = 0; tries < 2; ++tries) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = call(out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<std::size_t>(length), u'\0');
      continue;
    }
    if (U_FAILURE(status)) {
      return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
  }
  return {};
}

// Made once: building the rules takes milliseconds. Null when ICU's data lacks them.
UTransliterator* Latin(const IcuCalls& icu) {
  static UTransliterator* const latin = [&]() -> UTransliterator* {
    static const char16_t kRules[] = u"Any-Latin; Latin-ASCII";
    UErrorCode status = U_ZERO_ERROR;
    UTransliterator* made =
        icu.utrans_openU(kRules, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
    return U_SUCCESS(status) ? made : nullptr;
  }();
  return latin;
}

}  // namespace

namespace dos_detail {

std::u32string ComposedCodePoints(std::string_view utf8) {
  const IcuCalls* icu = Icu();
  if (icu == nullptr) {
    return DecodedCodePoints(utf8);
  }
  const std::u16string text = Grown(utf8.size(), [&](char16_t* out, int32_t size, UErrorCode* e) {
    int32_t length = 0;
    icu->u_strFromUTF8WithSub(out, size, &length, utf8.data(), static_cast<int32_t>(utf8.size()),
                              0xFFFD, nullptr, e);
    return length;
  });
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = icu->unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) {
    return CodePoints(text);
  }
  const std::u16string composed = Grown(text.size(), [&](char16_t* out, int32_t size,
                                                         UErrorCode* e) {
    return icu->unorm2_normalize(nfc, text.data(), static_cast<int32_t>(text.size()), out, size, e);
  });
  return composed.empty() && !text.empty() ? CodePoints(text) : CodePoints(composed);
}

std::u32string NearestLatin(std::u32string_view text) {
  const IcuCalls* icu = Icu();
  UTransliterator* latin = icu != nullptr ? Latin(*icu) : nullptr;
  if (latin == nullptr) {
    return std::u32string(text);
  }
  std::u16string spelled = Utf16(text);
  // The spelling is longer than the text as a rule; a buffer that is still too small is grown
  // and the whole text spelled again.
  for (std::size_t capacity = spelled.size() * 4 + 16;; capacity *= 2) {
    std::u16string buffer = spelled;
    buffer.resize(capacity);
    int32_t length = static_cast<int32_t>(spelled.size());
    int32_t limit = length;
    UErrorCode status = U_ZERO_ERROR;
    icu->utrans_transUChars(latin, buffer.data(), &length, static_cast<int32_t>(capacity), 0,
                            &limit, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      continue;
    }
    if (U_FAILURE(status)) {
      return std::u32string(text);
    }
    buffer.resize(static_cast<std::size_t>(length));
    return CodePoints(buffer);
  }
}

}  // namespace dos_detail
