// The recursive-descent parser behind ParseResourceScript. Its statements are split over
// resource_script.cpp (top level, expressions, menus, accelerators, strings), resource_dialog.cpp
// and resource_pixels.cpp. Every error throws ResourceScriptFailure with the offending line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/user/resource_lexer.h"
#include "platform/user/resource_script.h"
#include "platform/user/resource_types.h"

class ResourceParser {
 public:
  // `headers` reads what #include names (none: #include is an error); each #include of the script
  // itself is recorded in `expansions` when given.
  ResourceParser(std::vector<Token> tokens, ResourceSet& out, const ResourceHeaderReader& headers,
                 std::vector<ResourceIncludeExpansion>* expansions,
                 std::vector<ResourceText>* texts);
  void Run();

 private:
  // Token access. Peek and Next carry out any #define they meet on the way.
  const Token& Peek();
  Token Next();
  bool PeekPunct(char c);
  bool AcceptPunct(char c);
  void ExpectPunct(char c, const std::string& where);
  bool PeekKeyword(const char* word);
  bool AcceptKeyword(const char* word);
  std::string ExpectString(const std::string& what);
  // A string a translation replaces, recorded under the current resource's context.
  std::string ExpectText(const std::string& what);
  void OpenBlock(const std::string& what);
  bool AcceptCloseBlock();
  [[noreturn]] void Fail(const Token& at, const std::string& message);
  [[noreturn]] void FailExpected(const std::string& expected);
  void ProcessDirective();
  void ProcessDefine(const Token& directive);
  void ProcessInclude(const Token& directive);

  // Expressions: numbers, 0x hex, defined and built-in names, ( ), unary - and ~, | + - &.
  std::int64_t ParseValue(const std::string& what);
  int ParseInt(const std::string& what);
  std::int64_t ParseTerm(const std::string& what);
  // A style: terms joined by |, where NOT term clears the term's bits from what came before.
  DWORD ParseStyle(DWORD base);
  bool LookUpSymbol(const std::string& name, std::int64_t* value) const;

  void SkipMemoryFlags();
  ResourceName NameFromToken(const Token& token);
  void CheckUnique(const ResourceName& name, const char* kind, const Token& at);

  void ParseMenu(ResourceName name);
  void ParseMenuItems(std::vector<MenuItemResource>& items);
  void ParseMenuOptions(MenuItemResource& item);
  void ParseAccelerators(ResourceName name);
  AcceleratorEntry ParseAcceleratorEntry();
  void ParseStringTable();
  void ParseLanguage();
  void ParseDialog(ResourceName name);
  void ParseDialogOptions(DialogTemplate& dialog);
  DialogControl ParseControl(const Token& keyword);
  void ParsePixels(ResourceName name, bool icon);

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  ResourceSet& out_;
  std::map<std::string, std::int64_t> defines_;
  const ResourceHeaderReader& headers_;
  std::vector<ResourceIncludeExpansion>* expansions_;
  std::vector<ResourceText>* texts_;
  // The resource being read, as texts_ names it, and the language of the block it is in.
  std::string context_;
  WORD language_ = 0;
  // Names of the files tokens come from, by Token::file: "" for the script, then each header read.
  std::vector<std::string> files_{""};
  // The headers being read, innermost last, by their index in files_.
  std::vector<int> including_;
};
