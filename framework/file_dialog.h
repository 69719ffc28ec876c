// The "File Open" dialog of the framework, over dialog resource 32512: a file name field (100),
// the current directory (101), a files list (102) and a directories-and-drives list (103), all
// worked through the directory-list services.
//
// Contract: the caller's text holds the start pattern ("*.ryd"); when the dialog ends with IDOK
// it holds the chosen file as a full path in lower case, at most 79 characters, with the default
// extension (the start pattern's) added to a name typed without one. The file need not exist.
// Cancel leaves the caller's text alone. Every listing makes its directory the program's current
// drive and directory, and that stays so after the dialog.
//
// | user action                    | effect                                                     |
// |--------------------------------|------------------------------------------------------------|
// | text of field 100 changes      | OK is enabled exactly when the field is not empty          |
// | files list: selection change   | the name goes into field 100, lower case, selected         |
// | files list: double click       | the same, then OK                                          |
// | directories list: selection    | the directory or drive followed by the pattern goes into   |
// |                                | field 100                                                  |
// | directories list: double click | that directory or drive is listed                          |
// | either list loses the focus    | its selection is cleared                                   |
// | OK                             | a directory or a pattern is listed and the dialog stays;   |
// |                                | a file name ends the dialog                                |
#pragma once

#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"

class FileDialog : public Dialog {
 public:
  // The size of the caller's text, terminator included.
  static constexpr int kPathSize = 80;

  // filePath: the caller's text of kPathSize bytes.
  FileDialog(Window* parent, char* filePath);

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  void SetupWindow() override;
  void Ok(Message& message) override;

 private:
  void FileNameChanged(Message& message);
  void FilesListCommand(Message& message);
  void DirectoriesListCommand(Message& message);

  // Lists path (at most 79 characters) into both lists and makes its directory current; on
  // success the working path and the pattern become its last name part, shown in field 100.
  // False, with nothing changed, when its directory does not exist.
  bool ListPath(const std::string& path);
  // Shows text in field 100, all selected.
  void ShowFileName(const std::string& text);
  // The failed listing of a typed text: a beep, and the text selected for correction.
  void RejectFileName();

  char* filePath_;
  std::string workingPath_;       // at most 79 characters
  std::string defaultExtension_;  // at most 4 characters, such as ".ryd"; may be empty
  std::string pattern_;           // at most 12 characters
  Edit fileName_{this, 100};
  ListBox files_{this, 102};
  ListBox directories_{this, 103};
};
