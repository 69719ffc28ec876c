// The ATK objects that stand for the layer's nodes: one per node, made when first asked for.
#pragma once

#include <atk/atk.h>

#include <cstdint>

#include "platform/access/bridge_abi.h"

namespace access_bridge {

const RydaAccessLayer& Layer();
void SetLayer(const RydaAccessLayer* layer);

// The object of a node (not referenced for the caller), made on first use; null for a node the
// layer no longer knows.
AtkObject* ObjectFor(std::uint64_t node);
AtkObject* FindObject(std::uint64_t node);  // only when made already
std::uint64_t NodeOf(AtkObject* object);
// The object goes: assistive technology hears that it is defunct.
void Forget(std::uint64_t node);

// The interface tables, filled by the files that implement them.
void InitComponent(AtkComponentIface* iface);
void InitAction(AtkActionIface* iface);
void InitText(AtkTextIface* iface);
void InitEditableText(AtkEditableTextIface* iface);
void InitTable(AtkTableIface* iface);
void InitSelection(AtkSelectionIface* iface);

}  // namespace access_bridge
