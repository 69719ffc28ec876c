// The File menu's Load and Save commands of the main window.
#include <cstring>
#include <string>

#include "app/ride_files.h"
#include "app/ride_list.h"
#include "app/ride_log_window.h"
#include "app/string_ids.h"
#include "framework/file_dialog.h"
#include "framework/scroller.h"
#include "framework/texts.h"
#include "graphs/graph_windows.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/rebuild_view.h"
#include "rides/ride_state.h"

namespace {

// The start pattern of the file dialog, which also gives it the default extension.
constexpr char kRideFilePattern[] = "*.ryd";

// Makes the chosen file exist, empty, when the user agrees; a file that exists but cannot be read
// is left alone.
void OfferToCreate(HWND owner, const char* path) {
  DosHandle file;
  const int error = DosOpen(path, DOS_READ, &file);
  if (error == DOSERR_OK) {
    DosClose(file);
  }
  if (error != DOSERR_FILE_NOT_FOUND) {
    return;
  }
  const std::string question = FormatText(IDS_CREATE_FILE, {path});
  if (MessageBox(owner, question.c_str(), LoadText(IDS_NEW_DATA_BASE).c_str(),
                 MB_YESNO | MB_ICONQUESTION) == IDYES) {
    DosWriteOptions options;
    options.keepExisting = true;
    DosWriteFile(path, "", 0, options);
  }
}

}  // namespace

void RideLogWindow::CmLoad(Message&) {
  // Rides that could not be saved are given up only when the user says so and then chooses
  // another file; until then they stay in memory, so that nothing typed is lost.
  bool unsaved = false;
  if (gParameters.rideFileName[0] != '\0') {
    if (!SaveRideFile()) {
      if (!MayLoseUnsavedRides(IDS_LOSE_RIDES_AND_LOAD)) {
        return;
      }
      unsaved = true;
    } else {
      gViewCollection.Clear();
      gMasterCollection.FreeAll();
    }
  }
  char path[FileDialog::kPathSize] = {};
  std::memcpy(path, kRideFilePattern, sizeof kRideFilePattern);
  FileDialog dialog(this, path);
  const bool chosen = dialog.Execute() == IDOK;
  if (unsaved) {
    if (!chosen) {
      return;
    }
    gViewCollection.Clear();
    gMasterCollection.FreeAll();
  }
  if (chosen) {
    OfferToCreate(Handle(), path);
    gParameters.rideFileName.Assign(path);
    WriteParameterFile();
  }
  LoadRideFile();
  RebuildView();
  GetScroller()->SetRange(kRideListColumns, gViewCollection.size());
  GetScroller()->ScrollTo(0, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
  RefreshGraphWindows();
}

void RideLogWindow::CmSave(Message&) {
  WriteParameterFile();
  SaveRideFile();
}
