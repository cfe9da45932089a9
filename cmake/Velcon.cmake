# Helpers shared by every folder's CMakeLists.txt.

set(VELCON_TESTDATA_DIR ${CMAKE_SOURCE_DIR}/testdata)

# velcon_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Creates the target velcon_<name>; headers are included as "<folder>/<file>.h"
# relative to src/ (for example "platform/rtl/Format.h" or "runtime/VrOptions.h").
function(velcon_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder whose first code has not arrived yet: headers only.
    add_library(velcon_${name} INTERFACE)
    target_include_directories(velcon_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(velcon_${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(velcon_${name} STATIC ${ARG_SOURCES})
  target_include_directories(velcon_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ARG_DEPS)
    target_link_libraries(velcon_${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(velcon_${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# velcon_test(<name> SOURCES ... DEPS ... [LABELS ...] [ENV ...] [GERMAN_DESKTOP [GERMAN_FILTER f]])
# One GoogleTest executable; every test case becomes a CTest test. With GERMAN_DESKTOP every case
# runs a second time (name suffix "/de_DE") as on a German desktop: LANG and LC_ALL de_DE.UTF-8
# and a QApplication constructed first, which sets the C library's locale from them; the
# gtest filter GERMAN_FILTER (for example "-Fuzz*") leaves cases out of that second run.
function(velcon_test name)
  if(NOT VELCON_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GERMAN_DESKTOP" "TIMEOUT;GERMAN_FILTER" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GERMAN_DESKTOP)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/testmain/QtLocaleMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    VELCON_TESTDATA_DIR="${VELCON_TESTDATA_DIR}"
    VELCON_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELCON_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  set(env "QT_QPA_PLATFORM=offscreen")
  if(ARG_ENV)
    list(APPEND env ${ARG_ENV})
  endif()
  set(german_env "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;${env}")
  if(ARG_GERMAN_DESKTOP)
    set(filter_args)
    if(ARG_GERMAN_FILTER)
      set(filter_args TEST_FILTER ${ARG_GERMAN_FILTER})
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      TEST_SUFFIX "/de_DE"
      TEST_LIST ${name}_GERMAN_TESTS
      EXTRA_ARGS --qapplication
      ${filter_args}
      PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  # The environment and the labels are lists: passed through the discovery, such a value keeps
  # only its first item. A script of our own, run by ctest after the discovered tests are
  # defined, sets them whole.
  set(labels_arg "")
  if(ARG_LABELS)
    set(labels_arg " LABELS \"${ARG_LABELS}\"")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\"${labels_arg})\n"
    "endif()\n"
    "if(${name}_GERMAN_TESTS)\n"
    "  set_tests_properties(\${${name}_GERMAN_TESTS} PROPERTIES ENVIRONMENT \"${german_env}\"${labels_arg})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# The sources of a folder: every .cpp except the tests (*_test.cpp) and fuzz targets (*_fuzz.cpp).
function(velcon_folder_sources out)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_(test|fuzz)\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The tests of a folder: every *_test.cpp.
function(velcon_folder_tests out)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(${out} ${all} PARENT_SCOPE)
endfunction()
