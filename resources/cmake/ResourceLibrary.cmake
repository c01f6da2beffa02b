# tessaro_add_resource_library(<Name> TREES <dir>... OUTPUT_DIRECTORY <dir>)
# Builds lib<Name>.so whose Qt resources, registered when the library is loaded, live under ":/<Name>/".
# Each tree holds strings/*.tsv, dialogs/<id>.ui, menus|accelerators|toolbars/<id>.xml,
# bitmaps|icons|cursors/<id>.png and editor/<id>.xml; a file in a later tree replaces the file with the
# same relative path in an earlier one.
function(tessaro_add_resource_library name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "TREES" ${ARGN})
  set(patterns strings/*.tsv dialogs/*.ui menus/*.xml accelerators/*.xml toolbars/*.xml
               bitmaps/*.png icons/*.png cursors/*.png editor/*.xml)
  set(relative_files "")
  foreach(tree IN LISTS ARG_TREES)
    foreach(pattern IN LISTS patterns)
      file(GLOB found CONFIGURE_DEPENDS RELATIVE ${tree} ${tree}/${pattern})
      foreach(rel IN LISTS found)
        list(APPEND relative_files ${rel})
        set(origin_${rel} ${tree}/${rel})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES relative_files)

  # Copy the merged tree into the build folder so the resource compiler sees one base.
  set(staging ${CMAKE_CURRENT_BINARY_DIR}/${name}_tree)
  set(staged_files "")
  foreach(rel IN LISTS relative_files)
    configure_file(${origin_${rel}} ${staging}/${rel} COPYONLY)
    list(APPEND staged_files ${staging}/${rel})
  endforeach()

  qt_add_library(${name} SHARED)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  qt_add_resources(${name} ${name} PREFIX /${name} BASE ${staging} FILES ${staged_files})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
endfunction()
