/*
 * Checks which path strings count as DOS devices, whatever their case, extension or folder, and
 * which are ordinary files.
 */
#include "platform/windows/device_name.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceName, TheNamesOfDosDevicesAndTheDeviceNamespaceAreDevices) {
  for (const char* name : {"NUL", "nul", "CON", "Con.txt", "PRN", "AUX", "COM1", "com9.log", "LPT1", "LPT9",
                           "CONIN$", "CONOUT$", "NUL ", "NUL .TXT", "C:\\uploads\\nul.zip", "uploads/CON",
                           "C:NUL", "\\\\.\\pipe\\uploads", "//./COM1", "\\\\.\\C:"})
    EXPECT_TRUE(pc::names_a_device(name)) << name;
}

TEST(DeviceName, OtherNamesAreFiles) {
  // A device name counts only as the last component, so nul\APP.TXT is a file; COM and LPT need
  // one digit from 1 to 9.
  for (const char* name : {"APP.TXT", "NULL", "NU", "CONSOLE.TXT", "COM", "COM0", "COM10", "LPT0", "XCON",
                           "nul\\APP.TXT", "uploads/app.zip", "C:\\CON\\APP.TXT", "\\\\server\\share\\APP.TXT",
                           "\\\\?\\C:\\APP.TXT", ""})
    EXPECT_FALSE(pc::names_a_device(name)) << name;
}

}  // namespace
