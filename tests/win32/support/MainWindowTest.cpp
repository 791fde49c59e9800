// MainWindowTest.cpp: the fixture that gives every test a fresh main window and takes it down after.
#include "Win32TestSupport.h"

namespace w32test {

MainWindowTest::MainWindowTest() {
    InstallBoxCatcher();
    MakeMainWindow();
    EXPECT_NE(MainWindow(), nullptr) << "the main window could not be created";
}

MainWindowTest::~MainWindowTest() {
    RestoreKeyboard();
    EXPECT_TRUE(DestroyMainWindow()) << "WM_QUIT did not arrive after the main window was destroyed";
    StopRecordingCommands();
    UninstallBoxCatcher();
}

}  // namespace w32test
