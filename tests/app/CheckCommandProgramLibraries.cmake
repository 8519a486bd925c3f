# The command program must start without Qt or any window system: none of the shared libraries
# it loads, directly or through another, is one of theirs.
# Run with -DPROGRAM=
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAM}" RESOLVED_DEPENDENCIES_VAR libraries
  UNRESOLVED_DEPENDENCIES_VAR missing)
if(missing)
  message(FATAL_ERROR "libraries of ${PROGRAM} not found: ${missing}")
endif()
foreach(library IN LISTS libraries)
  get_filename_component(name "${library}" NAME)
  if(name MATCHES "^lib(Qt|X11|xcb|EGL|GL|wayland|fontconfig|freetype|harfbuzz|xkbcommon|icu)")
    message(FATAL_ERROR "${PROGRAM} loads ${name}")
  endif()
endforeach()
