// The application object: start-up hooks, the main window and the message loop.
//
// Run: the broadcast bus is connected; InitApplication runs only when no other instance of a
// program of the same name runs (the kernel's instance lock, taken under the application's name);
// when that cannot be told, the user is told and Run returns 1 without starting;
// InitInstance makes the main window through InitMainWindow, creates it and shows it; then the
// message loop runs until the main window is destroyed. When no main window comes of InitInstance,
// Run returns at once: 0 when none was asked for, 1 when it could not be created.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/user.h"

class Window;

class Application {
 public:
  explicit Application(const char* name, int cmdShow = SW_SHOWNORMAL);
  // Deletes the main window object (after its window, if that still exists) and removes the
  // window classes registered for this application.
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::string& Name() const { return name_; }
  Window* MainWindow() const { return mainWindow_.get(); }
  HACCEL Accelerators() const { return accelerators_; }
  // Key messages matching the table become commands of the main window.
  void SetAccelerators(HACCEL accelerators) { accelerators_ = accelerators; }

  // The loop's message pre-filter, for every loop that serves this application's windows: the
  // dialog manager's keyboard handling for the modeless dialogs made through the framework, then
  // the accelerators. True when it used the message, which then needs no more handling.
  bool PreProcessMessage(MSG& msg);
  // Modeless dialogs of the framework register here while their windows exist.
  void AddModelessDialog(HWND dialog);
  void RemoveModelessDialog(HWND dialog);

  // Start, then MessageLoop; returns the exit code.
  int Run();
  // Runs until WM_QUIT and returns its exit code.
  int MessageLoop();

  // The make-window step: creates the window of an object made with new. On failure it tells the
  // user, deletes the object if it has a parent, and returns null.
  Window* MakeWindow(Window* window);

  // For driving the application step by step (tests): Start does what Run does before the loop
  // and tells whether there is a main window to run the loop for; RunUntilIdle handles every
  // message that is ready, as the loop would, and returns how many it handled. Once the loop's end
  // has been reached, Ended is true and ExitCode holds the code.
  bool Start();
  int RunUntilIdle();
  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }

 protected:
  // Only for the first instance of the program.
  virtual void InitApplication() {}
  virtual void InitInstance();
  // Makes the main window object with SetMainWindow; making none ends the program.
  virtual void InitMainWindow() {}
  void SetMainWindow(std::unique_ptr<Window> window);

 private:
  friend class Window;

  void ProcessMessage(MSG& msg);
  void ClassRegistered(const char* className);
  void ConnectBus();
  void DisconnectBus();

  std::string name_;
  int cmdShow_;
  std::unique_ptr<Window> mainWindow_;
  HACCEL accelerators_ = nullptr;
  std::vector<std::string> classes_;
  std::vector<HWND> modelessDialogs_;
  int busFd_ = -1;
  bool ended_ = false;
  int exitCode_ = 0;
};
