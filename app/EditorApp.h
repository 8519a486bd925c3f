#pragma once
// The editor's start-up sequence: the shared bitmap, the application title, the five windows in
// their order (the main window's creation sets up the state) and their arrangement.
#include <memory>

namespace quillet {

class TForm1;
class TTileForm;
class TMiniForm;
class TAboutBox;
class ThlpForm;

class EditorApp {
 public:
  EditorApp();
  ~EditorApp();

  // Creates and arranges the windows and shows the three tool windows. False when the state
  // could not be set up: the main window has then closed and nothing is shown.
  bool start();

  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TTileForm> tileForm;
  std::unique_ptr<TMiniForm> miniForm;
  std::unique_ptr<TAboutBox> aboutBox;
  std::unique_ptr<ThlpForm> hlpForm;
};

}  // namespace quillet
