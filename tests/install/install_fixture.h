// The installer started for real on the shared headless platform: a distribution directory as the
// current directory, fresh XDG directories for the desktop menu, the shell's Program Manager
// running, and message boxes answered from a queue.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "install/installer_application.h"
#include "install/installer_window.h"
#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "rides/parameter_record.h"
#include "tests/support/headless_test.h"
#include "tests/support/window_text.h"

namespace install_test {

using test_support::ReadHostFile;
using test_support::WriteHostFile;

class InstallTest : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::filesystem::create_directories(scratch_ / "dist");
    WriteHostFile(Dist("ryda.exe"), Bytes(3000, 'P'));
    WriteHostFile(Dist("ryda.hlp"), Bytes(1280, 'H'));
    WriteHostFile(Dist("sample.ryd"), Bytes(1300, 'S'));
    WriteHostFile(Dist("rdparams.db"), ParametersNaming("C:\\RYDA\\SAMPLE.RYD"));
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_ / "dist");
    ASSERT_EQ(DosAdoptHostWorkingDirectory(), DOSERR_OK);
    ASSERT_NE(ShellStartProgman(), nullptr);
  }

  void TearDown() override {
    app_.reset();
    ShellStopProgman();
    UserDispatchPending();
    std::filesystem::current_path(oldDirectory_);
    HeadlessTest::TearDown();
  }

  // Bytes that differ from one position to the next, so that a shifted copy shows.
  static std::string Bytes(std::size_t size, char tag) {
    std::string bytes(size, tag);
    for (std::size_t i = 0; i < size; i += 7) {
      bytes[i] = static_cast<char>(i * 31 + 1);
    }
    return bytes;
  }

  // A parameter file of three bicycles and this ride file, as the distribution ships one.
  static std::string ParametersNaming(const std::string& rideFile) {
    ParameterRecord record = StartParameters();
    record.spare[0] = 'S';
    record.reserved = 0x1234;
    record.rideFileName.Assign(rideFile);
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
  }

  std::string Dist(const std::string& name) const { return scratch_ / ("dist/" + name); }

  // The application object up to its message loop, then every message that is ready.
  void Start() {
    app_ = std::make_unique<InstallerApplication>();
    ASSERT_TRUE(app_->Start());
    app_->RunUntilIdle();
    main_ = app_->MainWindow()->Handle();
  }

  InstallerWindow& Installer() const { return static_cast<InstallerWindow&>(*app_->MainWindow()); }
  HWND Control(int id) const { return GetDlgItem(main_, id); }

  std::string Text(int id) const { return test_support::WindowText(Control(id)); }

  void SetField(int id, const std::string& text) const { SetWindowText(Control(id), text.c_str()); }

  void ClickInstall() const {
    HeadlessClick(Control(kInstallButton), 10, 10);
    app_->RunUntilIdle();
  }

  // Starts the installer over an existing installation and clicks Install, the update question
  // answered Yes and the box that ends the installation OK.
  void UpdateAnsweringYes() {
    Start();
    HeadlessQueueMessageBoxAnswer(IDYES);
    HeadlessQueueMessageBoxAnswer(IDOK);
    ClickInstall();
  }

  // Starts the installer and installs into `directory`, the first message box answered with OK.
  void InstallInto(const std::string& directory) {
    Start();
    SetField(kDirectoryField, directory);
    HeadlessQueueMessageBoxAnswer(IDOK);
    ClickInstall();
  }

  // A full installation with the defaults, its message box taken.
  void InstallOnce() {
    Start();
    HeadlessQueueMessageBoxAnswer(IDOK);
    ClickInstall();
    ASSERT_TRUE(app_->Ended());
    HeadlessTakeMessageBoxes();
    app_.reset();
    UserDispatchPending();
  }

  test_support::ScopedEnv configEnv_{"XDG_CONFIG_HOME", (scratch_ / "config").c_str()};
  test_support::ScopedEnv dataEnv_{"XDG_DATA_HOME", (scratch_ / "data").c_str()};
  std::filesystem::path oldDirectory_;
  std::unique_ptr<InstallerApplication> app_;
  HWND main_ = nullptr;
};

}  // namespace install_test
