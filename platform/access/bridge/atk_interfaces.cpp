// The interfaces of the node objects, each a thin call into the layer.
#include <string>
#include <vector>

#include "platform/access/bridge/atk_objects.h"

namespace access_bridge {
namespace {

// ATK passes the node object itself as the interface pointer, so its node id is read straight from
// it.
std::uint64_t Node(gpointer object) {
  return NodeOf(ATK_OBJECT(object));
}

// Node 0 yields null. No reference is added; the object stays owned by the map in atk_objects.cpp,
// and ObjectFor creates it on first use.
AtkObject* Borrowed(std::uint64_t node) {
  return node != 0 ? ObjectFor(node) : nullptr;
}

// Adds a reference for ATK's ref_ calls, whose caller owns the result.
AtkObject* Referenced(std::uint64_t node) {
  AtkObject* object = Borrowed(node);
  return object != nullptr ? ATK_OBJECT(g_object_ref(object)) : nullptr;
}

// ---- Component ----

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType) {
  // Zero-initialised, so a failed describe reports zero extents; the coordinate type is ignored
  // and the layer's values are passed through as they are.
  RydaAccessInfo info{};
  Layer().describe(Node(component), &info);
  *x = info.x;
  *y = info.y;
  *width = info.width;
  *height = info.height;
}

gboolean GrabFocus(AtkComponent* component) {
  return Layer().grabFocus(Node(component));
}

// ---- Action ----

gboolean DoAction(AtkAction* action, gint index) {
  return Layer().doAction(Node(action), index);
}

gint ActionCount(AtkAction* action) {
  return Layer().actionCount(Node(action));
}

const gchar* ActionName(AtkAction* action, gint index) {
  // Action names are a fixed set the layer keeps for the program's life.
  return Layer().actionName(Node(action), index);
}

const gchar* ActionKeys(AtkAction* action, gint index) {
  return Layer().actionKeys(Node(action), index);
}

// ---- Text: the layer's text is UTF-8, offsets count characters. ----

std::string TextOf(gpointer text) {
  // A null text from the layer is treated as empty.
  const char* t = Layer().text(Node(text));
  return t != nullptr ? t : "";
}

glong Length(const std::string& text) {
  return g_utf8_strlen(text.c_str(), -1);
}

// An end that is negative or past the text means the end of the text; start is clamped into 0 to
// end. For "héllo" with start 2 and end -1, the result is "llo". The result is newly allocated,
// and the caller frees it.
gchar* Substring(const std::string& text, glong start, glong end) {
  const glong length = Length(text);
  if (end < 0 || end > length) {
    end = length;
  }
  start = CLAMP(start, 0, end);
  return g_utf8_substring(text.c_str(), start, end);
}

gchar* GetText(AtkText* text, gint start, gint end) {
  return Substring(TextOf(text), start, end);
}

gunichar CharacterAt(AtkText* text, gint offset) {
  const std::string t = TextOf(text);
  // An offset outside the text gives character 0.
  if (offset < 0 || offset >= Length(t)) {
    return 0;
  }
  return g_utf8_get_char(g_utf8_offset_to_pointer(t.c_str(), offset));
}

gint CharacterCount(AtkText* text) {
  return static_cast<gint>(Length(TextOf(text)));
}

gint CaretOffset(AtkText* text) {
  return Layer().caret(Node(text));
}

// A caret is set as an empty selection at offset.
gboolean SetCaret(AtkText* text, gint offset) {
  return Layer().setSelection(Node(text), offset, offset);
}

gint SelectionCount(AtkText* text) {
  int start = 0;
  int end = 0;
  // The layer has at most one selection; only its existence is used here.
  return Layer().selection(Node(text), &start, &end) ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end) {
  int s = 0;
  int e = 0;
  // Only index 0 exists; otherwise both bounds are zeroed and null is returned.
  if (index != 0 || !Layer().selection(Node(text), &s, &e)) {
    *start = *end = 0;
    return nullptr;
  }
  *start = s;
  *end = e;
  return Substring(TextOf(text), s, e);
}

gboolean SetSelection(AtkText* text, gint index, gint start, gint end) {
  return index == 0 && Layer().setSelection(Node(text), start, end);
}

gboolean AddSelection(AtkText* text, gint start, gint end) {
  return Layer().setSelection(Node(text), start, end);
}

gboolean RemoveSelection(AtkText* text, gint index) {
  // Removing the selection collapses it onto the current caret.
  int caret = Layer().caret(Node(text));
  return index == 0 && Layer().setSelection(Node(text), caret, caret);
}

bool IsWordCharacter(gunichar c) {
  // Counting the apostrophe keeps "don't" as one word.
  return g_unichar_isalnum(c) || c == '\'';
}

// The character, word or line around offset; edit controls here hold a line each, or lines
// divided by newlines.
gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                gint* end) {
  // All three cases work on the decoded characters, with offset clamped to the length. CHAR gives
  // one character, or an empty string at the end. WORD grows both ways over word characters: in
  // "ab cd", offset 4 gives "cd", and offset 2, the space, gives "ab". Every other granularity
  // gives the line between newlines.
  const std::string t = TextOf(text);
  const gint length = static_cast<gint>(Length(t));
  offset = CLAMP(offset, 0, length);
  std::vector<gunichar> chars;
  for (const gchar* p = t.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    chars.push_back(g_utf8_get_char(p));
  }
  gint s = offset;
  gint e = offset;
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      e = offset < length ? offset + 1 : offset;
      break;
    case ATK_TEXT_GRANULARITY_WORD:
      while (s > 0 && IsWordCharacter(chars[s - 1])) {
        --s;
      }
      while (e < length && IsWordCharacter(chars[e])) {
        ++e;
      }
      break;
    default:
      while (s > 0 && chars[s - 1] != '\n') {
        --s;
      }
      while (e < length && chars[e] != '\n') {
        ++e;
      }
      break;
  }
  *start = s;
  *end = e;
  return Substring(t, s, e);
}

// ---- Editable text: the layer edits as typing would. ----

void SetTextContents(AtkEditableText* text, const gchar* contents) {
  // Start 0 and end -1 are passed so that the layer replaces the whole text.
  Layer().replace(Node(text), 0, -1, contents);
}

void InsertText(AtkEditableText* text, const gchar* string, gint length, gint* position) {
  // A negative length means string is NUL-terminated. The position advances by the characters
  // inserted, and only on success: "ab" inserted at 3 leaves it at 5.
  std::string inserted = length < 0 ? std::string(string) : std::string(string, length);
  if (Layer().replace(Node(text), *position, *position, inserted.c_str())) {
    *position += static_cast<gint>(Length(inserted));
  }
}

void DeleteText(AtkEditableText* text, gint start, gint end) {
  Layer().replace(Node(text), start, end, "");
}

// ---- Table ----

gint Rows(AtkTable* table) {
  return Layer().rows(Node(table));
}

gint Columns(AtkTable* table) {
  return Layer().columns(Node(table));
}

AtkObject* RefAt(AtkTable* table, gint row, gint column) {
  return Referenced(Layer().cell(Node(table), row, column));
}

gint IndexAt(AtkTable* table, gint row, gint column) {
  // Row-major: row 2, column 1 of a 4-column table is index 9. The two functions below invert it
  // (9 gives column 1, row 2) and return -1 for a table without columns.
  return row * Columns(table) + column;
}

gint ColumnAtIndex(AtkTable* table, gint index) {
  gint columns = Columns(table);
  return columns > 0 ? index % columns : -1;
}

gint RowAtIndex(AtkTable* table, gint index) {
  gint columns = Columns(table);
  return columns > 0 ? index / columns : -1;
}

AtkObject* ColumnHeader(AtkTable* table, gint column) {
  return Borrowed(Layer().columnHeader(Node(table), column));
}

const gchar* ColumnDescription(AtkTable* table, gint column) {
  // The description is the header's name; the header is borrowed, not referenced.
  AtkObject* header = ColumnHeader(table, column);
  return header != nullptr ? atk_object_get_name(header) : nullptr;
}

// At most one selected row. The one-element array comes from g_new, and the caller frees it.
gint SelectedRows(AtkTable* table, gint** selected) {
  gint row = Layer().selectedRow(Node(table));
  if (row < 0) {
    *selected = nullptr;
    return 0;
  }
  *selected = g_new(gint, 1);
  **selected = row;
  return 1;
}

gboolean IsRowSelected(AtkTable* table, gint row) {
  return row >= 0 && Layer().selectedRow(Node(table)) == row;
}

// Selection is per row; the column is ignored.
gboolean IsSelected(AtkTable* table, gint row, gint) {
  return IsRowSelected(table, row);
}

gboolean AddRowSelection(AtkTable* table, gint row) {
  // Selecting a row goes through selectChild, with the row as the child index.
  return Layer().selectChild(Node(table), row);
}

// ---- Selection among children ----

gboolean AddChildSelection(AtkSelection* selection, gint index) {
  return Layer().selectChild(Node(selection), index);
}

gint ChildSelectionCount(AtkSelection* selection) {
  return Layer().selectedChild(Node(selection)) >= 0 ? 1 : 0;
}

// Only index 0 can exist; the child is returned with a reference the caller owns.
AtkObject* RefSelection(AtkSelection* selection, gint index) {
  gint selected = Layer().selectedChild(Node(selection));
  if (index != 0 || selected < 0) {
    return nullptr;
  }
  return Referenced(Layer().childAt(Node(selection), selected));
}

gboolean IsChildSelected(AtkSelection* selection, gint index) {
  return index >= 0 && Layer().selectedChild(Node(selection)) == index;
}

}  // namespace

// These table fillers are installed by TypeFor in atk_objects.cpp when it registers a type with
// the matching interface.
void InitComponent(AtkComponentIface* iface) {
  iface->get_extents = GetExtents;
  iface->grab_focus = GrabFocus;
}

void InitAction(AtkActionIface* iface) {
  iface->do_action = DoAction;
  iface->get_n_actions = ActionCount;
  iface->get_name = ActionName;
  iface->get_keybinding = ActionKeys;
}

void InitText(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_character_at_offset = CharacterAt;
  iface->get_character_count = CharacterCount;
  iface->get_caret_offset = CaretOffset;
  iface->set_caret_offset = SetCaret;
  iface->get_n_selections = SelectionCount;
  iface->get_selection = GetSelection;
  iface->set_selection = SetSelection;
  iface->add_selection = AddSelection;
  iface->remove_selection = RemoveSelection;
  iface->get_string_at_offset = StringAt;
}

void InitEditableText(AtkEditableTextIface* iface) {
  iface->set_text_contents = SetTextContents;
  iface->insert_text = InsertText;
  iface->delete_text = DeleteText;
}

void InitTable(AtkTableIface* iface) {
  iface->ref_at = RefAt;
  iface->get_index_at = IndexAt;
  iface->get_column_at_index = ColumnAtIndex;
  iface->get_row_at_index = RowAtIndex;
  iface->get_n_columns = Columns;
  iface->get_n_rows = Rows;
  iface->get_column_header = ColumnHeader;
  iface->get_column_description = ColumnDescription;
  iface->get_selected_rows = SelectedRows;
  iface->is_row_selected = IsRowSelected;
  iface->is_selected = IsSelected;
  iface->add_row_selection = AddRowSelection;
}

void InitSelection(AtkSelectionIface* iface) {
  iface->add_selection = AddChildSelection;
  iface->get_selection_count = ChildSelectionCount;
  iface->ref_selection = RefSelection;
  iface->is_child_selected = IsChildSelected;
}

}  // namespace access_bridge
