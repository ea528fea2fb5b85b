# Fails when a source breaks the layering: the Qt-free core folders include no
# Qt header and nothing from store/, ui/, cli/ or app/; the command line
# includes no Qt header and nothing from ui/ or app/.
#
# Run as a script: cmake -DROOT=<source dir> -DSTAMP=<file> -P CheckLayers.cmake
# The build reruns it whenever one of the checked files changes.

# The folders of the Qt-free core, lowest first; each holds one library and is
# added to the build in this order.
set(QUILLON_CORE_FOLDERS support codec navdata compare findings geometry navdiff)

if(CMAKE_SCRIPT_MODE_FILE)
  set(errors "")
  # Folders, then the include names they must not use: Qt headers (QString,
  # QtCore/QString) and the folders of the layers above.
  function(check_folders folders forbidden why)
    foreach(folder IN LISTS folders)
      file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
      foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
          if(name MATCHES "${forbidden}")
            file(RELATIVE_PATH rel "${ROOT}" "${source}")
            string(APPEND errors "  ${rel}: #include \"${name}\": ${why}\n")
          endif()
        endforeach()
      endforeach()
    endforeach()
    set(errors "${errors}" PARENT_SCOPE)
  endfunction()
  check_folders("${QUILLON_CORE_FOLDERS}" "^(Q[A-Za-z0-9]*|Qt[A-Za-z]*/.*|(store|ui|cli|app)/.*)$" "the core uses no Qt and no front end")
  check_folders("cli" "^(Q[A-Za-z0-9]*|Qt[A-Za-z]*/.*|(ui|app)/.*)$" "the command line uses the core and the store, never Qt or the window")
  if(errors)
    message(FATAL_ERROR "Layering broken:\n${errors}")
  endif()
  file(WRITE "${STAMP}" "ok\n")
endif()
