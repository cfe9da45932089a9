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
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ${props} TIMEOUT ${ARG_TIMEOUT})
  if(ARG_GERMAN_DESKTOP)
    set(german_props ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;${ARG_ENV}")
    if(ARG_LABELS)
      list(APPEND german_props LABELS "${ARG_LABELS}")
    endif()
    set(filter_args)
    if(ARG_GERMAN_FILTER)
      set(filter_args TEST_FILTER ${ARG_GERMAN_FILTER})
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      TEST_SUFFIX "/de_DE"
      EXTRA_ARGS --qapplication
      ${filter_args}
      PROPERTIES ${german_props} TIMEOUT ${ARG_TIMEOUT})
  endif()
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
