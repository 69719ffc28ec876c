// The installer's one window: the target directory and group name fields, Install and Cancel, the
// progress label, and the DDE conversation with Program Manager that makes the group.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/window.h"
#include "install/installer_ids.h"

// Control ids, typed; their creation order is also the keyboard order.
constexpr int kInstallButton = IDC_INSTALL;
constexpr int kCancelButton = IDC_CANCEL_INSTALL;
constexpr int kDirectoryLabel = IDC_DIRECTORY_LABEL;
constexpr int kGroupLabel = IDC_GROUP_LABEL;
constexpr int kDirectoryField = IDC_DIRECTORY_FIELD;
constexpr int kGroupField = IDC_GROUP_FIELD;
constexpr int kProgressLabel = IDC_PROGRESS_LABEL;

constexpr int kDirectoryLimit = 63;
constexpr int kGroupNameLimit = 31;

class InstallerWindow : public Window {
 public:
  InstallerWindow();

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

  // The command that makes the group and its item, from GroupName and ProgramPath.
  std::string GroupCommand() const;

  // The directory field's text as RunInstall took it, without one trailing backslash.
  std::string InstallDirectory;
  std::string GroupName;
  // The destination of the program file, set by the copy.
  std::string ProgramPath;
  // The link to Program Manager: its window (null while there is none) and the DDE message that
  // waits for its acknowledgement (0 for none).
  HWND ServerWindow = nullptr;
  UINT PendingRequest = 0;

 protected:
  const char* ClassName() const override { return "InstallerWindow"; }
  void SetupWindow() override;

 private:
  // A file to copy; a rider's file keeps one that is there already.
  struct CopyItem {
    const char* name;
    bool keepExisting;
  };

  // Tells the user why a field's text cannot be installed with and puts the focus there; false
  // when both can.
  bool RefuseUnusableFields();
  // Each returns false when the installation stops: it has ended the installer, or the session
  // ends.
  bool CountSize(std::span<const CopyItem> files, long double* total);
  bool CopyFiles(std::span<const CopyItem> files, long double total);
  bool CopyFile(const CopyItem& file, char* buffer, long double total, long double* copied);
  void ShowProgress(long double copied, long double total);
  // Tells the user and ends the installer.
  void EndWith(const char* text, const char* caption, UINT style);

  void RunInstall();
  void OpenProgmanLink();
  void SendGroupCommand();
  void CloseProgmanLink();

  void CmInstall(Message& message);
  void CmCancel(Message& message);
  void WmDdeAck(Message& message);
  void WmDdeTerminate(Message& message);
  bool WmDestroy(Message& message);
  void DmGetDefId(Message& message);
};
