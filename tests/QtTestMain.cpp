// Runs widget tests on a real QApplication, offscreen unless a display is asked for.
#include "framework/Platform.h"
#include "res/Resources.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The tests read the program's own English whatever the developer's locale.
  setenv("LC_ALL", "C.UTF-8", 1);
  QApplication app(argc, argv);
  ravelin::res::InstallResources();
  ::testing::InitGoogleTest(&argc, argv);
  // As the program does: on Wayland the toolkit's teardown can hang once every test passed.
  return framework::EndBeforeToolkitTeardown(RUN_ALL_TESTS());
}
