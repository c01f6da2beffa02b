# Helpers shared by the subsystem folders.

# tessaro_add_library(<name> SOURCES ... [LIBS ...]): one static library per subsystem folder.
function(tessaro_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# tessaro_link_variant(<target> [<variant>]): links the object file that makes the program the given build
# (Current, Revision201908, Revision201906, Hex, Mirdell; variant/); every program links exactly one.
function(tessaro_link_variant target)
  set(variant Current)
  if(ARGC GREATER 1)
    set(variant ${ARGV1})
  endif()
  target_link_libraries(${target} PRIVATE tessaro_variant_${variant})
endfunction()

# tessaro_use_program_allocator(<target>): an executable exports the allocator's entries for every library
# (platform/allocator), as each program does; a benchmark of memory or speed does so too.
function(tessaro_use_program_allocator target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${target} PRIVATE tessaro_allocator_entries)
endfunction()

# tessaro_add_program(<target>): an executable of the program folder. It finds the libraries of ours beside it,
# wherever the folder lies, exports OpenTessaorProject for programs that load it and the allocator's entries for
# every library (platform/allocator), and is installed with the folder.
function(tessaro_add_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TESSARO_PROGRAM_DIR}
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON)
  tessaro_use_program_allocator(${target})
  if(TARGET Pelmira)
    add_dependencies(${target} Pelmira)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION .)
endfunction()

# tessaro_add_test(<name> [HEADLESS] LABEL <label> [VARIANT <variant>] SOURCES ... [LIBS ...] [PROPERTIES ...]):
# a GoogleTest program under CTest, built as the current build unless VARIANT names another. Each test case becomes
# one CTest test, run offscreen, with the extra test PROPERTIES given (fixtures, for instance).
# HEADLESS tests run on a QCoreApplication, without widgets or prompts.
function(tessaro_add_test name)
  cmake_parse_arguments(ARG "HEADLESS" "LABEL;VARIANT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tessaro_link_variant(${name} ${ARG_VARIANT})
  set(test_main tessaro_test_main)
  if(ARG_HEADLESS)
    set(test_main tessaro_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${test_main} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${TESSARO_TEST_BIN_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ${ARG_PROPERTIES})
endfunction()

# tessaro_add_benchmark(<name> SOURCES ... [LIBS ...]): a Google Benchmark program (not a test).
function(tessaro_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  tessaro_link_variant(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tessaro_test_paths tessaro_test_heap benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# tessaro_add_sanitized_test(<name> LABEL <label> SOURCES ... [SANITIZED <library>...] [LIBS ...]): the given
# sources (code under test and its tests) compiled again with AddressSanitizer and UndefinedBehaviorSanitizer,
# with the sanitized objects of each SANITIZED library (see tessaro_sanitized_objects). Leaks count, and an
# allocation above 256 MB fails the test, which proves that lengths from a stream are checked first.
# Test names get the prefix "asan.". A build folder of its own may set TESSARO_SANITIZERS=thread to run the same
# tests under ThreadSanitizer.
set(TESSARO_SANITIZERS "address,undefined" CACHE STRING "Sanitizers of the tests made by tessaro_add_sanitized_test")
set(TESSARO_SANITIZER_OPTIONS -fsanitize=${TESSARO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
function(tessaro_add_sanitized_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;SANITIZED;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/SanitizerOptions.cpp)
  tessaro_link_variant(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TESSARO_SANITIZER_OPTIONS})
  target_link_options(${name} PRIVATE -fsanitize=${TESSARO_SANITIZERS})
  foreach(library IN LISTS ARG_SANITIZED)
    tessaro_sanitized_objects(${library})
    target_link_libraries(${name} PRIVATE ${library}_sanitized)
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tessaro_test_paths GTest::gtest)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARO_TEST_BIN_DIR})
  gtest_discover_tests(${name}
    TEST_PREFIX "asan."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL}
               ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# tessaro_sanitized_objects(<library>): the library's own sources compiled once more with the sanitizers, as the
# object library <library>_sanitized, made once however many sanitized tests link it. A test that links it gets
# these objects in place of the library's plain ones.
function(tessaro_sanitized_objects library)
  if(TARGET ${library}_sanitized)
    return()
  endif()
  get_target_property(sources ${library} SOURCES)
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_BINARY_DIR}/")
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  add_library(${library}_sanitized OBJECT ${sources})
  target_link_libraries(${library}_sanitized PUBLIC ${library})
  target_compile_options(${library}_sanitized PRIVATE ${TESSARO_SANITIZER_OPTIONS})
  set_target_properties(${library}_sanitized PROPERTIES AUTOMOC ON)
endfunction()
