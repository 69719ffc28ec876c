// DIALOG statements and the control statements inside them.
#include "platform/user/control_styles.h"
#include "platform/user/resource_parser.h"
#include "platform/user/window_styles.h"

namespace {

// CONTROL hands this to ParseStyle as its starting style; the other statements OR it into their
// default styles.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The control statements other than CONTROL and ICON, with the class and style they stand for.
struct ControlKind {
  const char* keyword;
  const char* className;
  DWORD style;
  // Whether the statement begins with a text and a comma before the id.
  bool hasText;
};

// Searched in order with an exact, case-sensitive match on the keyword.
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
    {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, true},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, false},
    {"COMBOBOX", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, false},
};

// The only bare identifiers CONTROL accepts as a class; a quoted string may name any class.
const char* const kPredefinedClasses[] = {"BUTTON",  "EDIT",      "STATIC",
                                          "LISTBOX", "SCROLLBAR", "COMBOBOX"};

}  // namespace

// The four numbers are x, y, width and height separated by commas; options follow until a token
// that is not an option keyword, then each statement in the block becomes one control. The dialog
// is stored only after its block closes, with the language in force at its statement.
void ResourceParser::ParseDialog(ResourceName name) {
  DialogTemplate dialog;
  dialog.name = std::move(name);
  dialog.language = language_;
  dialog.x = ParseInt("the dialog's x position");
  ExpectPunct(',', "after the dialog's x position");
  dialog.y = ParseInt("the dialog's y position");
  ExpectPunct(',', "after the dialog's y position");
  dialog.cx = ParseInt("the dialog's width");
  ExpectPunct(',', "after the dialog's width");
  dialog.cy = ParseInt("the dialog's height");
  ParseDialogOptions(dialog);
  OpenBlock("the dialog's controls");
  while (!AcceptCloseBlock()) {
    Token keyword = Next();
    dialog.controls.push_back(ParseControl(keyword));
  }
  out_.dialogs.push_back(std::move(dialog));
}

void ResourceParser::ParseDialogOptions(DialogTemplate& dialog) {
  bool hasStyle = false;
  bool hasCaption = false;
  bool hasClass = false;
  // Fails on a keyword's second occurrence; FONT and MENU use the dialog's own flags as their
  // markers, so those flags also record that the option was given.
  auto once = [&](bool& seen, const Token& at) {
    if (seen) {
      Fail(at, at.text + " is given twice");
    }
    seen = true;
  };
  // The default holds only without a STYLE clause; STYLE replaces it with a style built from zero.
  dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
  while (true) {
    // Peeked before being accepted so that a repeat error points at the keyword.
    Token at = Peek();
    if (AcceptKeyword("STYLE")) {
      once(hasStyle, at);
      dialog.style = ParseStyle(0);
    } else if (AcceptKeyword("CAPTION")) {
      once(hasCaption, at);
      dialog.caption = ExpectText("the caption");
    } else if (AcceptKeyword("FONT")) {
      once(dialog.hasFont, at);
      dialog.fontPointSize = ParseInt("the font's point size");
      ExpectPunct(',', "after the font's point size");
      dialog.fontFace = ExpectString("the font's face name");
    } else if (AcceptKeyword("CLASS")) {
      once(hasClass, at);
      Token value = Next();
      // The class may be quoted or bare, and any identifier is accepted here, unlike CONTROL's
      // class.
      if (value.kind != TokenKind::String && value.kind != TokenKind::Identifier) {
        Fail(value, "expected the dialog's class name, found " + DescribeToken(value));
      }
      dialog.className = value.text;
    } else if (AcceptKeyword("MENU")) {
      once(dialog.hasMenu, at);
      dialog.menu = NameFromToken(Next());
    } else {
      break;
    }
  }
  // Added after the loop, so CAPTION brings the caption style in whatever order it comes, even on
  // top of an explicit STYLE.
  if (hasCaption) {
    dialog.style |= WS_CAPTION;
  }
}

DialogControl ResourceParser::ParseControl(const Token& keyword) {
  DialogControl control;
  // x, y, cx, cy; with sizeOptional the size may be left out (false then).
  auto position = [&](bool sizeOptional) {
    control.x = ParseInt("the control's x position");
    ExpectPunct(',', "after the control's x position");
    control.y = ParseInt("the control's y position");
    // With an optional size, a missing comma after y ends the position and cx and cy keep their
    // defaults; a required size insists on the comma.
    if (sizeOptional && !AcceptPunct(',')) {
      return false;
    }
    if (!sizeOptional) {
      ExpectPunct(',', "after the control's y position");
    }
    control.cx = ParseInt("the control's width");
    ExpectPunct(',', "after the control's width");
    control.cy = ParseInt("the control's height");
    return true;
  };
  const std::string& word = keyword.text;
  // CONTROL takes text, id, class, style, x, y, cx and cy, all required, with the style starting
  // from kChild.
  if (keyword.kind == TokenKind::Identifier && word == "CONTROL") {
    control.text = ExpectText("the control's text");
    ExpectPunct(',', "after the control's text");
    control.id = ParseInt("the control's id");
    ExpectPunct(',', "after the control's id");
    Token cls = Next();
    if (cls.kind == TokenKind::String) {
      control.className = cls.text;
    } else {
      for (const char* predefined : kPredefinedClasses) {
        if (cls.kind == TokenKind::Identifier && cls.text == predefined) {
          control.className = cls.text;
        }
      }
      // Empty only when no predefined name matched, since the loop keeps going after a match.
      if (control.className.empty()) {
        Fail(cls, "expected the control's class, found " + DescribeToken(cls));
      }
    }
    ExpectPunct(',', "after the control's class");
    control.style = ParseStyle(kChild);
    ExpectPunct(',', "after the control's style");
    position(false);
    return control;
  }
  if (keyword.kind == TokenKind::Identifier && word == "ICON") {
    Token icon = Next();
    if (icon.kind == TokenKind::String) {
      control.text = icon.text;
    } else {
      // A quoted icon name is kept as written; any other token becomes a resource name stored in
      // its string form.
      control.text = NameFromToken(icon).ToString();
    }
    ExpectPunct(',', "after the icon's name");
    control.id = ParseInt("the control's id");
    control.className = "STATIC";
    control.style = kChild | SS_ICON;
    ExpectPunct(',', "after the control's id");
    // A style clause can follow only when the full size was given, since a position without a size
    // has already found no comma.
    if (position(true) && AcceptPunct(',')) {
      control.style = ParseStyle(control.style);
    }
    return control;
  }
  for (const ControlKind& kind : kControlKinds) {
    if (keyword.kind != TokenKind::Identifier || word != kind.keyword) {
      continue;
    }
    // Statements without text, such as EDITTEXT, go straight to the id.
    if (kind.hasText) {
      control.text = ExpectText("the control's text");
      ExpectPunct(',', "after the control's text");
    }
    control.id = ParseInt("the control's id");
    control.className = kind.className;
    ExpectPunct(',', "after the control's id");
    position(false);
    // EDITTEXT 101, 10, 10, 50, 12 gives an EDIT control with ES_LEFT, WS_BORDER and WS_TABSTOP
    // plus WS_CHILD and WS_VISIBLE; a trailing style clause starts from that value.
    control.style = kChild | kind.style;
    if (AcceptPunct(',')) {
      control.style = ParseStyle(control.style);
    }
    return control;
  }
  // Any other keyword, or a token that is not an identifier, fails here.
  Fail(keyword,
       "expected a control statement or the end of the dialog, found " + DescribeToken(keyword));
}
