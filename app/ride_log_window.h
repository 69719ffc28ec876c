// The main window of the ride log: menu, background, scroller, the set-up that loads the rides,
// the ride list in its client area, the command map, and the save at the end of the run.
#pragma once

#include "framework/window.h"
#include "platform/types.h"

// Sent by the window to itself on a double click: edit the selected ride (both parameters 0).
constexpr UINT kEditRequestMessage = 0x0076;
// Posted to every top-level window by a second instance of the program.
constexpr UINT kBringToFrontMessage = 0x1003;

class RideLogWindow : public Window {
 public:
  RideLogWindow();
  // Writes the parameter file and saves the ride file, every time, then frees every ride.
  ~RideLogWindow() override;

  // Removes the check mark from the Sort item of the current sort key.
  virtual void ClearSortCheck();

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  const char* ClassName() const override { return "RydaMainWindow"; }
  void GetWindowClass(WNDCLASS& wc) const override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
  // Writes the parameter file and saves the ride file while the window can still stay open; a
  // save that fails asks before the rides are given up.
  bool CanClose() override;

 private:
  void WmLButtonDown(Message& message);
  void WmLButtonDblClk(Message& message);
  // Keys of the ride list: the arrows, Page Up and Page Down, Home and End move the selection;
  // Return edits the selected ride as a double click does, Delete deletes it.
  void WmKeyDown(Message& message);
  void WmBringToFront(Message& message);
  // Files dropped from the host, defined in app/drop_command.cpp.
  void WmDropFiles(Message& message);
  // After a save that failed: whether the user gives up the rides in memory to go on with the
  // action (for example "End Ryda"). True at once when there are no rides to lose, or when the
  // ride file holds them all as they are.
  bool MayLoseUnsavedRides(UINT question);
  // File commands, defined in app/file_commands.cpp.
  void CmLoad(Message& message);
  void CmSave(Message& message);
  // Ride commands, defined in entry/ride_commands.cpp.
  void CmBicycleNames(Message& message);
  void CmEnterRide(Message& message);
  void CmEditRide(Message& message);
  void CmDeleteRide(Message& message);
  void CmBicycleFilter(Message& message);
  void CmAllBicycles(Message& message);
  void CmSort(Message& message);
  void CmStatistics(Message& message);
  void CmDailyGraph(Message& message);
  void CmWeeklyGraph(Message& message);
  void CmMonthlyGraph(Message& message);
  void CmSpeedGraph(Message& message);
  void CmHelp(Message& message);
  // The print command, defined in printing/print_command.cpp.
  void CmPrintRideList(Message& message);

  HBRUSH background_;
  bool setUp_ = false;
  bool savedForClose_ = false;  // the end-of-run save already ran in CanClose
};
