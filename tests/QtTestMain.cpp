// Runs widget tests on a real QApplication, offscreen unless a display is asked for.
#include "res/Resources.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The tests read the program's own English whatever the developer's locale.
  QLocale::setDefault(QLocale::c());
  ravelin::res::InstallResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
