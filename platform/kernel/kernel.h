// The kernel services of the layer: profile, instances and broadcast bus, modules, global memory
// and atoms.
#pragma once

#include "platform/kernel/atom.h"
#include "platform/kernel/bus.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/instance.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
