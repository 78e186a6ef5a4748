/*
 * Constructs the application object before main, which then runs AfxWinMain.
 */
#include "app/MotorPanelApp.h"

namespace {
ravelin::CMotorPanelApp theApp;
}

int main(int argc, char** argv) { return framework::AfxWinMain(argc, argv); }
