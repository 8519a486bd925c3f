#pragma once
// Where "Contents" finds the help file: by its bare name in the working directory, else beside
// the program itself (as in a build folder), else where an installed editor keeps it, in the
// share folder beside the program's bin folder.
#include <QString>

namespace quillet {

// The help file's path, or an empty string when there is none. `programDir` is the folder the
// program runs from.
QString findHelpFile(const QString& programDir);

}  // namespace quillet
