#pragma once
// The five windows of the editor, as the handlers reach each other. Each window registers
// itself here when it is created and unregisters when it is destroyed.

namespace quillet {

class TForm1;
class TTileForm;
class TMiniForm;
class TAboutBox;
class ThlpForm;

struct EditorWindows {
  TForm1* form1 = nullptr;
  TTileForm* tileForm = nullptr;
  TMiniForm* miniForm = nullptr;
  TAboutBox* aboutBox = nullptr;
  ThlpForm* hlpForm = nullptr;
};

EditorWindows& windows();

}  // namespace quillet
