/*
 * Keeps the scripts registered at start-up and parses them all into one shared ResourceSet the
 * first time anything asks for resources, then answers lookups by name or number against that set.
 * RegisterResourceScript only queues a pointer and a size. Every Find function goes through
 * RegisteredResources, which parses whatever is still pending and aborts on the first script that
 * fails. QueryName turns the caller's argument into a ResourceName, and FindIn chooses between the
 * neutral copy of a resource and the copy in the current language.
 */
#include "platform/user/resource_registry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user/resource_language.h"
#include "platform/user/resource_script.h"

namespace {

// The text is not copied here, so the caller's buffer must stay valid until the first lookup
// parses it.
struct PendingScript {
  const char* text;
  std::size_t size;
  const char* fileName;
};

struct Registry {
  std::vector<PendingScript> pending;
  ResourceSet resources;
};

// A function-local static, so that registrations from static initialisers in any order work.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

ResourceName QueryName(const char* nameOrNumber) {
  if (IS_INTRESOURCE(nameOrNumber)) {
    return ResourceName::Number(static_cast<int>(reinterpret_cast<std::uintptr_t>(nameOrNumber)));
  }
  // "#12" names the number 12, while "#12a" and a lone "#" fall through to a text name.
  if (nameOrNumber[0] == '#' && nameOrNumber[1] != '\0') {
    int number = 0;
    const char* p = nameOrNumber + 1;
    // No further digit is taken once the number is above 0xFFFF, so in "#700000" p stops on a
    // digit and the name is treated as text.
    for (; *p >= '0' && *p <= '9' && number <= 0xFFFF; ++p) {
      number = number * 10 + (*p - '0');
    }
    if (*p == '\0') {
      return ResourceName::Number(number);
    }
  }
  return ResourceName::Text(nameOrNumber);
}

// The resource in the rider's language, else the neutral one. The rider's choice is read only for
// a resource that has translations, so a program without them never asks for it.
template <typename T>
const T* FindIn(const std::deque<T>& resources, const ResourceName& name) {
  // The first pass records the earliest neutral copy and whether any translation exists, so
  // ResourceLanguage is consulted only when a translation could change the answer.
  const T* neutral = nullptr;
  bool translated = false;
  for (const T& resource : resources) {
    if (resource.name == name) {
      if (resource.language == LANG_NEUTRAL) {
        neutral = neutral != nullptr ? neutral : &resource;
      } else {
        translated = true;
      }
    }
  }
  if (!translated) {
    return neutral;
  }
  const WORD language = ResourceLanguage();
  // A translation into some other language falls back to the neutral copy, which is null if there
  // is none.
  for (const T& resource : resources) {
    if (resource.name == name && resource.language == language) {
      return &resource;
    }
  }
  return neutral;
}

}  // namespace

void RegisterResourceScript(const char* text, std::size_t size, const char* fileName) {
  TheRegistry().pending.push_back(PendingScript{text, size, fileName});
}

// Scripts are parsed in registration order into the one set, so the parser's uniqueness checks
// also catch a name that an earlier script already used in the same language. Clearing pending
// afterwards stops later calls from parsing the same scripts again, and a script registered after
// the first lookup is parsed by the next call.
const ResourceSet& RegisteredResources() {
  Registry& registry = TheRegistry();
  for (const PendingScript& script : registry.pending) {
    ResourceScriptError error;
    if (!ParseResourceScript(std::string_view(script.text, script.size), registry.resources,
                             &error)) {
      std::fprintf(stderr, "%s\n", FormatResourceScriptError(script.fileName, error).c_str());
      std::abort();
    }
  }
  registry.pending.clear();
  return registry.resources;
}

const MenuResource* FindMenuResource(const char* nameOrNumber) {
  return FindIn(RegisteredResources().menus, QueryName(nameOrNumber));
}
// The int overloads go through MAKEINTRESOURCE, which keeps only the low 16 bits of id.
const MenuResource* FindMenuResource(int id) {
  return FindMenuResource(MAKEINTRESOURCE(id));
}

const AcceleratorTable* FindAcceleratorResource(const char* nameOrNumber) {
  return FindIn(RegisteredResources().accelerators, QueryName(nameOrNumber));
}
const AcceleratorTable* FindAcceleratorResource(int id) {
  return FindAcceleratorResource(MAKEINTRESOURCE(id));
}

const DialogTemplate* FindDialogResource(const char* nameOrNumber) {
  return FindIn(RegisteredResources().dialogs, QueryName(nameOrNumber));
}
const DialogTemplate* FindDialogResource(int id) {
  return FindDialogResource(MAKEINTRESOURCE(id));
}

const IconResource* FindIconResource(const char* nameOrNumber) {
  return FindIn(RegisteredResources().icons, QueryName(nameOrNumber));
}
const IconResource* FindIconResource(int id) {
  return FindIconResource(MAKEINTRESOURCE(id));
}

const BitmapResource* FindBitmapResource(const char* nameOrNumber) {
  return FindIn(RegisteredResources().bitmaps, QueryName(nameOrNumber));
}
const BitmapResource* FindBitmapResource(int id) {
  return FindBitmapResource(MAKEINTRESOURCE(id));
}

// Looks in the current language's table first and falls back to the neutral table. The language is
// read only when at least one translated table exists.
const char* FindStringResource(unsigned id) {
  const ResourceSet& resources = RegisteredResources();
  if (!resources.languageStrings.empty()) {
    auto table = resources.languageStrings.find(ResourceLanguage());
    if (table != resources.languageStrings.end()) {
      auto it = table->second.find(id);
      if (it != table->second.end()) {
        return it->second.c_str();
      }
    }
  }
  auto it = resources.strings.find(id);
  return it == resources.strings.end() ? nullptr : it->second.c_str();
}
