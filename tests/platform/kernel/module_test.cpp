/*
 * Checks the in-process module registry. KernelRegisterModule binds a file name to named entry
 * points, LoadLibrary finds the module by that name whatever the directory or the case,
 * GetProcAddress looks entries up under a handle, and FreeLibrary drops one reference. A handle
 * below 32 is an error code, which is how IsError reads it.
 */
#include "platform/kernel/module.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int ExtDeviceModeA() {
  return 1;
}
int ExtDeviceModeB() {
  return 2;
}
int DeviceMode() {
  return 3;
}

// Turns a test function into the untyped pointer that the registry stores and GetProcAddress
// returns, so the two can be compared directly.
void* Entry(int (*fn)()) {
  return reinterpret_cast<void*>(fn);
}

bool IsError(HINSTANCE h) {
  return reinterpret_cast<std::uintptr_t>(h) < 32;
}

TEST(ModuleTest, FindsRegisteredModulesAndEntryPoints) {
  KernelRegisterModule(
      "TESTA.DRV", {{"ExtDeviceMode", Entry(ExtDeviceModeA)}, {"DeviceMode", Entry(DeviceMode)}});
  KernelRegisterModule("TESTB.DRV", {{"ExtDeviceMode", Entry(ExtDeviceModeB)}});

  // Only the last component of the path is matched, and case is ignored, so this full path finds
  // TESTA.DRV.
  HINSTANCE a = LoadLibrary("C:\\WINDOWS\\SYSTEM\\testa.drv");
  HINSTANCE b = LoadLibrary("testB.Drv");
  ASSERT_FALSE(IsError(a));
  ASSERT_FALSE(IsError(b));
  EXPECT_NE(a, b);
  EXPECT_EQ(GetProcAddress(a, "ExtDeviceMode"), Entry(ExtDeviceModeA));
  EXPECT_EQ(GetProcAddress(a, "DeviceMode"), Entry(DeviceMode));
  EXPECT_EQ(GetProcAddress(b, "ExtDeviceMode"), Entry(ExtDeviceModeB));
  EXPECT_EQ(GetProcAddress(b, "DeviceMode"), nullptr);
  // A name pointer with the value 1 is no string, and no entry is found for it.
  EXPECT_EQ(GetProcAddress(a, reinterpret_cast<const char*>(1)), nullptr);
  FreeLibrary(a);
  FreeLibrary(b);
}

TEST(ModuleTest, UnknownFilesAndHandlesFail) {
  // A name without its extension, an empty name and a path ending in a backslash all fail with 2,
  // the same result as a file that is not registered.
  for (const char* name : {"NOSUCH.DRV", "TESTA", "", "C:\\TESTA.DRV\\"}) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(LoadLibrary(name)), 2u) << name;
  }
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(LoadLibrary(nullptr)), 2u);
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HINSTANCE>(2), "ExtDeviceMode"), nullptr);
  // A handle that was never given out finds nothing.
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HINSTANCE>(0x7FFF), "ExtDeviceMode"), nullptr);
}

TEST(ModuleTest, EntryPointsLastUntilTheLastFree) {
  KernelRegisterModule("COUNTED.DRV", {{"DeviceMode", Entry(DeviceMode)}});
  HINSTANCE first = LoadLibrary("COUNTED.DRV");
  HINSTANCE second = LoadLibrary("counted.drv");
  // Loading the same module twice gives one handle with two references, so after the first free
  // its entries can still be reached.
  EXPECT_EQ(first, second);

  FreeLibrary(first);
  EXPECT_EQ(GetProcAddress(first, "DeviceMode"), Entry(DeviceMode));
  FreeLibrary(second);
  EXPECT_EQ(GetProcAddress(first, "DeviceMode"), nullptr);
  FreeLibrary(second);  // one free too many changes nothing

  HINSTANCE again = LoadLibrary("COUNTED.DRV");
  EXPECT_EQ(GetProcAddress(again, "DeviceMode"), Entry(DeviceMode));
  // Registering the same name again, spelled in other case, replaces the entry table behind the
  // handle that is still live.
  KernelRegisterModule("Counted.drv", {{"DeviceMode", Entry(ExtDeviceModeB)}});
  EXPECT_EQ(GetProcAddress(again, "DeviceMode"), Entry(ExtDeviceModeB));
  FreeLibrary(again);
}

}  // namespace
