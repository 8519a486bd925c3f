// Temporary empty definitions of members whose real ones are still being written elsewhere.
// Each goes as soon as its real definition exists.
#include "mapwindow/TForm1.h"

namespace quillet {}  // namespace quillet
