/*
 * Runs the application. Run starts accessibility, then Start connects the broadcast bus, checks
 * the instance state and makes the main window. MessageLoop then passes each message through
 * ProcessMessage until WM_QUIT. ProcessMessage first offers a message to the modeless dialogs and
 * the accelerators, then to the dialog handling of a top-level window with a keyboard handler, and
 * only then translates and dispatches it. RunUntilIdle shares ProcessMessage and the ended_ and
 * exitCode_ state with the loop. The destructor releases the main window, then the registered
 * classes, then the bus.
 */
#include "framework/application.h"

#include "framework/window.h"
#include "platform/access/access.h"
#include "platform/kernel/bus.h"
#include "platform/kernel/instance.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"

Application::Application(const char* name, int cmdShow)
    : name_(name != nullptr ? name : ""), cmdShow_(cmdShow) {}

Application::~Application() {
  // The main window object goes first, before its class is unregistered and the bus closed.
  mainWindow_.reset();
  for (const std::string& className : classes_) {
    UnregisterClass(className.c_str(), nullptr);
  }
  DisconnectBus();
}

int Application::Run() {
  a11y::StartAccessibility();
  if (!Start()) {
    ended_ = true;
    return exitCode_;
  }
  return MessageLoop();
}

int Application::MessageLoop() {
  MSG msg;
  // GetMessage returns zero on WM_QUIT, whose wParam then holds the exit code.
  while (GetMessage(&msg, nullptr, 0, 0)) {
    ProcessMessage(msg);
  }
  ended_ = true;
  exitCode_ = static_cast<int>(msg.wParam);
  return exitCode_;
}

Window* Application::MakeWindow(Window* window) {
  window->app_ = this;
  if (window->Create()) {
    return window;
  }
  HWND owner = mainWindow_ != nullptr ? mainWindow_->Handle() : nullptr;
  MessageBox(owner, "The window could not be created.", name_.c_str(), MB_OK | MB_ICONSTOP);
  // A window without a parent is taken to be the main window, owned by mainWindow_, which
  // InitInstance resets itself.
  if (window->Parent() != nullptr) {
    delete window;
  }
  return nullptr;
}

bool Application::Start() {
  ConnectBus();
  UserCatchEndSession();
  std::string why;
  // When another instance runs, InitApplication is skipped but InitInstance still runs.
  switch (KernelInstanceState(name_.c_str(), &why)) {
    case InstanceState::kFirst:
      InitApplication();
      break;
    case InstanceState::kAnotherRuns:
      break;
    case InstanceState::kUnknown: {
      // Two copies side by side would each save their own rides over the other's, so a copy
      // that cannot tell does not start.
      const std::string text =
          "Cannot tell whether " + name_ + " is already running, so it does not start.\n\n" + why;
      MessageBox(nullptr, text.c_str(), name_.c_str(), MB_OK | MB_ICONSTOP);
      exitCode_ = 1;
      return false;
    }
  }
  InitInstance();
  // Start is true only when a main window was both made and created.
  return mainWindow_ != nullptr;
}

int Application::RunUntilIdle() {
  int handled = 0;
  MSG msg;
  // ended_ stops any call after WM_QUIT. WM_QUIT itself is taken off the queue but neither
  // dispatched nor counted.
  while (!ended_ && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ended_ = true;
      exitCode_ = static_cast<int>(msg.wParam);
      break;
    }
    ProcessMessage(msg);
    ++handled;
  }
  return handled;
}

void Application::InitInstance() {
  InitMainWindow();
  if (mainWindow_ == nullptr) {
    return;
  }
  if (MakeWindow(mainWindow_.get()) == nullptr) {
    mainWindow_.reset();
    exitCode_ = 1;
    return;
  }
  ShowWindow(mainWindow_->Handle(), cmdShow_);
  UpdateWindow(mainWindow_->Handle());
}

void Application::SetMainWindow(std::unique_ptr<Window> window) {
  mainWindow_ = std::move(window);
  if (mainWindow_ != nullptr) {
    mainWindow_->app_ = this;
  }
}

bool Application::PreProcessMessage(MSG& msg) {
  // A copy: handling a dialog's message may end that dialog.
  const std::vector<HWND> dialogs = modelessDialogs_;
  for (HWND dialog : dialogs) {
    if (IsWindow(dialog) && IsDialogMessage(dialog, &msg)) {
      return true;
    }
  }
  HWND main = mainWindow_ != nullptr ? mainWindow_->Handle() : nullptr;
  return accelerators_ != nullptr && main != nullptr &&
         TranslateAccelerator(main, accelerators_, &msg) != 0;
}

void Application::AddModelessDialog(HWND dialog) {
  modelessDialogs_.push_back(dialog);
}

void Application::RemoveModelessDialog(HWND dialog) {
  std::erase(modelessDialogs_, dialog);
}

void Application::ProcessMessage(MSG& msg) {
  if (PreProcessMessage(msg)) {
    return;
  }
  if (msg.hwnd != nullptr) {
    HWND top = msg.hwnd;
    // Climbs from the message's window to its first non-child ancestor; for example, an edit
    // inside a dialog leads to the dialog.
    while ((GetWindowLong(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top) != nullptr) {
      top = GetParent(top);
    }
    Window* window = Window::FromHandle(top);
    if (window != nullptr && window->HasKBHandler() && IsDialogMessage(top, &msg)) {
      return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

void Application::ClassRegistered(const char* className) {
  classes_.emplace_back(className);
}

void Application::ConnectBus() {
  // While a bus descriptor is held, connecting again does nothing.
  if (busFd_ >= 0) {
    return;
  }
  SetBroadcastForwarder(KernelBusBroadcast);
  KernelBusOpen();
  busFd_ = KernelBusFd();
  if (busFd_ >= 0) {
    // The bus descriptor is added as a wait source whose callback drains pending broadcasts into
    // UserDeliverBroadcast.
    UserAddWaitSource(busFd_, [] { KernelBusDrain(UserDeliverBroadcast); });
  }
}

void Application::DisconnectBus() {
  // The forwarder is cleared even when no bus descriptor was obtained.
  SetBroadcastForwarder(nullptr);
  if (busFd_ >= 0) {
    UserRemoveWaitSource(busFd_);
    KernelBusClose();
    busFd_ = -1;
  }
}
