# Installs the build into a fresh prefix and checks what lands where: the program (which runs
# from there) and the editor's program it starts, the help file where the program looks for it,
# the samples beside it, the desktop entry and the icons. The icons are made anew by building the
# program's target alone, as scripts/run.sh does, before the install.
# Run with -DBUILD_DIR= -DSOURCE_DIR= -DPREFIX= -DBINDIR= -DDATADIR= -DHELP_DIR_FROM_PROGRAM=
# -DVERSION= -DICON_SIZES=
file(REMOVE_RECURSE "${PREFIX}")
file(REMOVE_RECURSE "${BUILD_DIR}/icons")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target quillet
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the program's target failed: ${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(expected
  "${BINDIR}/quillet"
  "${BINDIR}/quillet-editor"
  "${BINDIR}/${HELP_DIR_FROM_PROGRAM}/Quillet.rtf"
  "${DATADIR}/applications/quillet.desktop"
  "${DATADIR}/icons/hicolor/scalable/apps/quillet.svg")
string(REPLACE " " ";" ICON_SIZES "${ICON_SIZES}")
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/quillet.png")
endforeach()
file(GLOB samples RELATIVE "${SOURCE_DIR}/samples" "${SOURCE_DIR}/samples/*")
foreach(sample IN LISTS samples)
  list(APPEND expected "${DATADIR}/quillet/samples/${sample}")
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/${BINDIR}/quillet" --version
  OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT printed STREQUAL "quillet ${VERSION}\n")
  message(FATAL_ERROR "the installed program printed '${printed}' (status ${status})")
endif()

file(STRINGS "${PREFIX}/${DATADIR}/applications/quillet.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=quillet %F" "Icon=quillet")
  list(FIND entry "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
