# plcrt_cross_archive(<archive> COMPILER <cc> ARCHIVER <ar> OBJECT_DIR <dir> SOURCES ... [FLAGS ...]):
# a static library built with a cross compiler, one custom command per object so rebuilds stay incremental
# (header dependencies come from the compiler's depfile).
function(plcrt_cross_archive archive)
  cmake_parse_arguments(ARG "" "COMPILER;ARCHIVER;OBJECT_DIR" "SOURCES;FLAGS" ${ARGN})
  set(objects)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    set(object ${ARG_OBJECT_DIR}/${name}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_C_COMPILER_LAUNCHER} ${ARG_COMPILER} ${ARG_FLAGS} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Cross-compiling ${name}.c for ${archive}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
    COMMAND ${ARG_ARCHIVER} rcs ${archive} ${objects}
    DEPENDS ${objects}
    COMMENT "Archiving ${archive}"
    VERBATIM)
endfunction()

# plcrt_install(<file> <destination> <list variable>): copies a file into the program folder at build time and
# appends the destination to the list.
function(plcrt_install file destination list_var)
  add_custom_command(OUTPUT ${destination}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${destination}
    DEPENDS ${file}
    VERBATIM)
  set(${list_var} ${${list_var}} ${destination} PARENT_SCOPE)
endfunction()
