/*
 * Maps the layer's node ids to ATK objects. ObjectFor creates an object the first time a node is
 * asked for, picking a GType registered for that node's set of interfaces, and caches it in a map
 * that holds one reference each. Forget drops a node from the map, marks its object defunct and
 * releases that reference. Every query on an object, such as name, role, states, relations and the
 * tree, asks the layer afresh through gLayer, so SetLayer must be called before any object or
 * Layer() is used.
 */
#include "platform/access/bridge/atk_objects.h"

#include <map>
#include <string>
#include <unordered_map>

namespace access_bridge {
namespace {

// AtkObject comes first so that AsNode can cast the pointer. The name and description buffers
// start null, as GObject zero-fills instances, and Finalize frees them.
struct NodeObject {
  AtkObject parent;
  std::uint64_t node;
  gchar* name;
  gchar* description;
};

struct NodeObjectClass {
  AtkObjectClass parent;
};

const RydaAccessLayer* gLayer = nullptr;

// The map owns one reference for each object it holds.
std::unordered_map<std::uint64_t, AtkObject*>& Objects() {
  static std::unordered_map<std::uint64_t, AtkObject*> objects;
  return objects;
}

NodeObject* AsNode(AtkObject* object) {
  return reinterpret_cast<NodeObject*>(object);
}

// The info is reset first, so a failed describe leaves it all zero.
bool Describe(AtkObject* object, RydaAccessInfo* info) {
  *info = RydaAccessInfo{};
  return gLayer->describe(AsNode(object)->node, info);
}

// The string is kept in *slot until the next call, as ATK hands out strings it keeps.
const gchar* Keep(gchar** slot, const char* text) {
  g_free(*slot);
  *slot = g_strdup(text != nullptr ? text : "");
  return *slot;
}

// A node the layer cannot describe gets an empty name.
const gchar* GetName(AtkObject* object) {
  RydaAccessInfo info;
  return Keep(&AsNode(object)->name, Describe(object, &info) ? info.name : "");
}

const gchar* GetDescription(AtkObject* object) {
  RydaAccessInfo info;
  return Keep(&AsNode(object)->description, Describe(object, &info) ? info.description : "");
}

AtkObject* GetParent(AtkObject* object) {
  std::uint64_t node = AsNode(object)->node;
  // Node 0 has no parent. The parent is returned borrowed, without a reference.
  return node == 0 ? nullptr : ObjectFor(gLayer->parent(node));
}

gint GetChildCount(AtkObject* object) {
  return gLayer->childCount(AsNode(object)->node);
}

AtkObject* RefChild(AtkObject* object, gint index) {
  AtkObject* child = ObjectFor(gLayer->childAt(AsNode(object)->node, index));
  return child != nullptr ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object) {
  return gLayer->indexInParent(AsNode(object)->node);
}

// Roles missing from the table become ATK_ROLE_UNKNOWN; GetRole returns ATK_ROLE_INVALID only when
// describe fails.
AtkRole RoleOf(int role) {
  static const std::map<int, AtkRole> roles = {
      {kRoleApplication, ATK_ROLE_APPLICATION},
      {kRoleFrame, ATK_ROLE_FRAME},
      {kRoleDialog, ATK_ROLE_DIALOG},
      {kRoleAlert, ATK_ROLE_ALERT},
      {kRolePanel, ATK_ROLE_PANEL},
      {kRolePushButton, ATK_ROLE_PUSH_BUTTON},
      {kRoleCheckBox, ATK_ROLE_CHECK_BOX},
      {kRoleRadioButton, ATK_ROLE_RADIO_BUTTON},
      {kRoleGroup, ATK_ROLE_GROUPING},
      {kRoleLabel, ATK_ROLE_LABEL},
      {kRoleText, ATK_ROLE_ENTRY},
      {kRoleList, ATK_ROLE_LIST},
      {kRoleListItem, ATK_ROLE_LIST_ITEM},
      {kRoleComboBox, ATK_ROLE_COMBO_BOX},
      {kRoleScrollBar, ATK_ROLE_SCROLL_BAR},
      {kRoleMenuBar, ATK_ROLE_MENU_BAR},
      {kRoleMenu, ATK_ROLE_MENU},
      {kRoleMenuItem, ATK_ROLE_MENU_ITEM},
      {kRoleCheckMenuItem, ATK_ROLE_CHECK_MENU_ITEM},
      {kRoleSeparator, ATK_ROLE_SEPARATOR},
      {kRoleTable, ATK_ROLE_TABLE},
      {kRoleTableCell, ATK_ROLE_TABLE_CELL},
      {kRoleColumnHeader, ATK_ROLE_COLUMN_HEADER},
      {kRoleImage, ATK_ROLE_IMAGE},
  };
  auto found = roles.find(role);
  return found != roles.end() ? found->second : ATK_ROLE_UNKNOWN;
}

AtkRole GetRole(AtkObject* object) {
  RydaAccessInfo info;
  return Describe(object, &info) ? RoleOf(info.role) : ATK_ROLE_INVALID;
}

AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  RydaAccessInfo info;
  // A node the layer no longer describes reports only the defunct state.
  if (!Describe(object, &info)) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  static const std::pair<std::uint32_t, AtkStateType> states[] = {
      {kStateEnabled, ATK_STATE_ENABLED},
      {kStateEnabled, ATK_STATE_SENSITIVE},
      {kStateVisible, ATK_STATE_VISIBLE},
      {kStateShowing, ATK_STATE_SHOWING},
      {kStateFocusable, ATK_STATE_FOCUSABLE},
      {kStateFocused, ATK_STATE_FOCUSED},
      {kStateCheckable, ATK_STATE_CHECKABLE},
      {kStateChecked, ATK_STATE_CHECKED},
      {kStateSelectable, ATK_STATE_SELECTABLE},
      {kStateSelected, ATK_STATE_SELECTED},
      {kStateModal, ATK_STATE_MODAL},
      {kStateDefault, ATK_STATE_DEFAULT},
      {kStateEditable, ATK_STATE_EDITABLE},
      {kStateReadOnly, ATK_STATE_READ_ONLY},
      {kStateSingleLine, ATK_STATE_SINGLE_LINE},
      {kStateMultiLine, ATK_STATE_MULTI_LINE},
      {kStateActive, ATK_STATE_ACTIVE},
      {kStateHasPopup, ATK_STATE_HAS_POPUP},
      {kStateVertical, ATK_STATE_VERTICAL},
      {kStateHorizontal, ATK_STATE_HORIZONTAL},
  };
  for (const auto& [bit, state] : states) {
    if (info.states & bit) {
      atk_state_set_add_state(set, state);
    }
  }
  return set;
}

void AddRelation(AtkRelationSet* set, AtkRelationType type, std::uint64_t target) {
  // A target of 0, or one the layer cannot describe, adds no relation.
  AtkObject* object = target != 0 ? ObjectFor(target) : nullptr;
  if (object != nullptr) {
    atk_relation_set_add_relation_by_type(set, type, object);
  }
}

AtkRelationSet* RefRelationSet(AtkObject* object) {
  AtkRelationSet* set = atk_relation_set_new();
  RydaAccessInfo info;
  if (Describe(object, &info)) {
    AddRelation(set, ATK_RELATION_LABELLED_BY, info.labelledBy);
    AddRelation(set, ATK_RELATION_LABEL_FOR, info.labelFor);
  }
  return set;
}

void Finalize(GObject* object) {
  g_free(AsNode(ATK_OBJECT(object))->name);
  g_free(AsNode(ATK_OBJECT(object))->description);
  // Every node type derives from the base one, which this finalizer belongs to.
  G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(object);
}

// Installed on the base type only; the per-interface types inherit these functions.
void ClassInit(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = GetName;
  atk->get_description = GetDescription;
  atk->get_parent = GetParent;
  atk->get_n_children = GetChildCount;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = GetIndexInParent;
  atk->get_role = GetRole;
  atk->ref_state_set = RefStateSet;
  atk->ref_relation_set = RefRelationSet;
  G_OBJECT_CLASS(klass)->finalize = Finalize;
}

GType BaseType() {
  // Registered once, on the first call.
  static GType type =
      g_type_register_static_simple(ATK_TYPE_OBJECT, "RydaAccessible", sizeof(NodeObjectClass),
                                    ClassInit, sizeof(NodeObject), nullptr, GTypeFlags{});
  return type;
}

template <typename Iface, void (*Init)(Iface*)>
void InitIface(gpointer iface, gpointer) {
  Init(static_cast<Iface*>(iface));
}

// One type for each set of interfaces a node has, so that a client sees only those it can use.
GType TypeFor(std::uint32_t interfaces) {
  // Types are cached by interface bits, and the bits also make each type name unique, since
  // registered types stay for the program's life. Every type gets Component; the others are added
  // only when their bit is set.
  static std::unordered_map<std::uint32_t, GType> types;
  if (auto found = types.find(interfaces); found != types.end()) {
    return found->second;
  }
  std::string name = "RydaAccessible" + std::to_string(interfaces);
  GType type = g_type_register_static_simple(BaseType(), name.c_str(), sizeof(NodeObjectClass),
                                             nullptr, sizeof(NodeObject), nullptr, GTypeFlags{});
  const GInterfaceInfo component{InitIface<AtkComponentIface, InitComponent>, nullptr, nullptr};
  g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
  struct Optional {
    std::uint32_t bit;
    GType (*type)();
    GInterfaceInfo info;
  };
  const Optional optional[] = {
      {kInterfaceAction,
       atk_action_get_type,
       {InitIface<AtkActionIface, InitAction>, nullptr, nullptr}},
      {kInterfaceText, atk_text_get_type, {InitIface<AtkTextIface, InitText>, nullptr, nullptr}},
      {kInterfaceEditableText,
       atk_editable_text_get_type,
       {InitIface<AtkEditableTextIface, InitEditableText>, nullptr, nullptr}},
      {kInterfaceTable,
       atk_table_get_type,
       {InitIface<AtkTableIface, InitTable>, nullptr, nullptr}},
      {kInterfaceSelection,
       atk_selection_get_type,
       {InitIface<AtkSelectionIface, InitSelection>, nullptr, nullptr}},
  };
  for (const Optional& o : optional) {
    if (interfaces & o.bit) {
      g_type_add_interface_static(type, o.type(), &o.info);
    }
  }
  types.emplace(interfaces, type);
  return type;
}

}  // namespace

const RydaAccessLayer& Layer() {
  return *gLayer;
}

void SetLayer(const RydaAccessLayer* layer) {
  gLayer = layer;
}

AtkObject* FindObject(std::uint64_t node) {
  auto found = Objects().find(node);
  return found != Objects().end() ? found->second : nullptr;
}

AtkObject* ObjectFor(std::uint64_t node) {
  if (AtkObject* object = FindObject(node)) {
    return object;
  }
  RydaAccessInfo info{};
  if (!gLayer->describe(node, &info)) {
    return nullptr;
  }
  // The type is chosen from the node's interfaces as described when the node is first seen.
  AtkObject* object = ATK_OBJECT(g_object_new(TypeFor(info.interfaces), nullptr));
  AsNode(object)->node = node;
  // The bridge reads the role from the field as well as through get_role.
  object->role = RoleOf(info.role);
  // The map keeps the reference g_object_new returned.
  Objects().emplace(node, object);
  return object;
}

std::uint64_t NodeOf(AtkObject* object) {
  return AsNode(object)->node;
}

void Forget(std::uint64_t node) {
  AtkObject* object = FindObject(node);
  if (object == nullptr) {
    return;
  }
  // Erased before notifying, so the object cannot be returned from the map while it is marked
  // defunct. After the unref it lives only as long as clients still hold references.
  Objects().erase(node);
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
  g_object_unref(object);
}

}  // namespace access_bridge
