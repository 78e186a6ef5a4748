// The application's name and help file, from the path of its executable.
#include "framework/AppNames.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

// Only the last dot of the last path component starts an extension, so /x/my.motor.app gives
// my.motor, while the dots in /home/a.b/build.1/Ravelin are left alone.
TEST(AppNamesTest, AreDerivedFromTheExecutablePath) {
  struct Case {
    const char* path;
    const char* appName;
    // Keeps the executable's directory; a bare name, having none, gives a bare file name.
    const char* helpFile;
  } cases[] = {
      {"/usr/bin/Ravelin", "Ravelin", "/usr/bin/Ravelin.HLP"},
      {"/opt/ravelin/Ravelin.EXE", "Ravelin", "/opt/ravelin/Ravelin.HLP"},
      {"/home/a.b/build.1/Ravelin", "Ravelin", "/home/a.b/build.1/Ravelin.HLP"},
      {"/home/a.b/Ravelin.bin", "Ravelin", "/home/a.b/Ravelin.HLP"},
      {"/x/my.motor.app", "my.motor", "/x/my.motor.HLP"},
      {"Ravelin", "Ravelin", "Ravelin.HLP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto names = DeriveAppNames(c.path);
    EXPECT_EQ(names.appName, c.appName);
    EXPECT_EQ(names.helpFile, c.helpFile);
  }
}

} // namespace
} // namespace framework
