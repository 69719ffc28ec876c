// The calls between the layer and its accessibility bridge, a module loaded only when assistive
// technology listens. Plain C types, so that the module shares no C++ objects with the program.
// Nodes are numbers the layer hands out (0 is the application); strings the layer returns are
// UTF-8 and stay valid until its next call.
#pragma once

#include <cstdint>

extern "C" {

enum RydaAccessRole : int {
  kRoleApplication,
  kRoleFrame,
  kRoleDialog,
  kRoleAlert,
  kRolePanel,
  kRolePushButton,
  kRoleCheckBox,
  kRoleRadioButton,
  kRoleGroup,
  kRoleLabel,
  kRoleText,
  kRoleList,
  kRoleListItem,
  kRoleComboBox,
  kRoleScrollBar,
  kRoleMenuBar,
  kRoleMenu,
  kRoleMenuItem,
  kRoleCheckMenuItem,
  kRoleSeparator,
  kRoleTable,
  kRoleTableCell,
  kRoleColumnHeader,
  kRoleImage,
};

enum RydaAccessState : std::uint32_t {
  kStateEnabled = 1u << 0,
  kStateVisible = 1u << 1,
  kStateShowing = 1u << 2,
  kStateFocusable = 1u << 3,
  kStateFocused = 1u << 4,
  kStateCheckable = 1u << 5,
  kStateChecked = 1u << 6,
  kStateSelectable = 1u << 7,
  kStateSelected = 1u << 8,
  kStateModal = 1u << 9,
  kStateDefault = 1u << 10,
  kStateEditable = 1u << 11,
  kStateReadOnly = 1u << 12,
  kStateSingleLine = 1u << 13,
  kStateMultiLine = 1u << 14,
  kStateActive = 1u << 15,
  kStateHasPopup = 1u << 16,
  kStateVertical = 1u << 17,
  kStateHorizontal = 1u << 18,
};

// The interfaces beyond the basic object and its place on the screen.
enum RydaAccessInterface : std::uint32_t {
  kInterfaceAction = 1u << 0,
  kInterfaceText = 1u << 1,
  kInterfaceEditableText = 1u << 2,
  kInterfaceTable = 1u << 3,
  kInterfaceSelection = 1u << 4,
};

struct RydaAccessInfo {
  int role;
  const char* name;
  const char* description;
  std::uint32_t states;
  std::uint32_t interfaces;
  std::uint64_t labelledBy;  // 0 for none
  std::uint64_t labelFor;
  int x, y, width, height;  // on the screen
};

// Events the layer reports to the bridge.
enum RydaAccessEvent : int {
  kEventFocus,         // node has the focus now
  kEventActivate,      // a top-level window became active
  kEventChildAdded,    // detail: the new child of node
  kEventChildRemoved,  // detail: the child node lost
  kEventGone,          // node no longer exists
  kEventNameChanged,
  kEventTextChanged,  // the whole text of node
  kEventSelectionChanged,
  kEventActiveDescendant,  // detail: the node now current within node (a table's cell)
  kEventStateChanged,
};

struct RydaAccessLayer {
  // False when the node no longer exists.
  bool (*describe)(std::uint64_t node, RydaAccessInfo* out);
  std::uint64_t (*parent)(std::uint64_t node);
  int (*childCount)(std::uint64_t node);
  std::uint64_t (*childAt)(std::uint64_t node, int index);
  int (*indexInParent)(std::uint64_t node);
  std::uint64_t (*focused)();
  bool (*grabFocus)(std::uint64_t node);

  int (*actionCount)(std::uint64_t node);
  const char* (*actionName)(std::uint64_t node, int action);
  const char* (*actionKeys)(std::uint64_t node, int action);  // access key;accelerator
  bool (*doAction)(std::uint64_t node, int action);

  // Text: offsets count characters.
  const char* (*text)(std::uint64_t node);
  int (*caret)(std::uint64_t node);
  bool (*selection)(std::uint64_t node, int* start, int* end);   // false when nothing is selected
  bool (*setSelection)(std::uint64_t node, int start, int end);  // start == end moves the caret
  bool (*replace)(std::uint64_t node, int start, int end, const char* text);

  // Tables: rows and columns, and the node of a cell or a column's heading.
  int (*rows)(std::uint64_t node);
  int (*columns)(std::uint64_t node);
  std::uint64_t (*cell)(std::uint64_t node, int row, int column);
  std::uint64_t (*columnHeader)(std::uint64_t node, int column);
  bool (*cellPosition)(std::uint64_t cell, int* row, int* column);
  int (*selectedRow)(std::uint64_t node);

  // Selection among a node's children (lists, menus, tables' rows).
  int (*selectedChild)(std::uint64_t node);  // -1 for none
  bool (*selectChild)(std::uint64_t node, int index);
};

struct RydaAccessBridge {
  // Runs what is ready in the bridge's main context without waiting.
  void (*dispatch)();
  // The descriptors the bridge waits on (at most capacity; the count is returned) and how long it
  // may wait, in milliseconds (-1: without limit).
  int (*pollDescriptors)(int* fds, short* events, int capacity, int* timeoutMs);
  void (*event)(int event, std::uint64_t node, std::uint64_t detail);
};

// The module's entry point, named kRydaAccessEntry: connects to the accessibility bus; false when
// it could not.
using RydaAccessStart = bool (*)(const RydaAccessLayer* layer, RydaAccessBridge* bridge);
inline constexpr const char* kRydaAccessEntry = "ryda_access_start";
}
