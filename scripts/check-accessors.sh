#!/usr/bin/env bash
# Fails when the program's sources reach the document state, the undo history, the settings,
# the platform or a render buffer through a process-wide accessor: each window and command is
# handed what it uses when it is made. Members reached through an object (app->settings,
# dialog.remembered()) are fine.
set -euo pipefail
cd "$(dirname "$0")/.."
calls='(^|[^.>:A-Za-z0-9_])(editor|editHistory|settings|platform|backBitmap|recolourCache)\(\)'
installers='(^|[^.>:A-Za-z0-9_])(resetEditorState|pushStep|clearEditHistory|setPlatform|setSettings)\('
pattern="$calls|$installers"
# The pattern itself must catch what it is for.
for sample in 'platform().ctrlHeld()' '  EditorState& s = editor();' 'pushStep(std::move(step));'; do
  if ! grep -qE "$pattern" <<<"$sample"; then
    echo "the check misses: $sample"
    exit 1
  fi
done
if found=$(grep -rnE "$pattern" src app --include='*.cpp' --include='*.h'); then
  echo "process-wide accessors in use:"
  echo "$found"
  exit 1
fi
