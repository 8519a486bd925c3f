#pragma once
// Help > "About..." and "Contents".
namespace quillet {

class AboutBox;
class HelpWindow;

class HelpCommands {
 public:
  HelpCommands(AboutBox& aboutBox, HelpWindow& helpWindow)
      : aboutBox_(aboutBox), helpWindow_(helpWindow) {}

  void showAbout();
  // The help file read anew and shown from its top; nothing when there is none.
  void showHelp();

 private:
  AboutBox& aboutBox_;
  HelpWindow& helpWindow_;
};

}  // namespace quillet
