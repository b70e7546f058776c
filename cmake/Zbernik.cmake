# The Qt Widgets headers that the wizard's sources and the widget tests include most. Parsing them is
# a good part of compiling such a file, so the targets with many of those files precompile them; the
# files that include only Qt Core and GoogleTest compile no faster with a precompiled header.
set(ZBERNIK_WIDGETS_PCH_HEADERS <QApplication> <QCheckBox> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPainter>
  <QPointer> <QPushButton> <QRadioButton> <QWidget>)

# The platform whose units the build takes: each folder of sources may hold a subfolder of that name
# with the units that only this platform has (Linux or Windows).
if(WIN32)
  set(ZBERNIK_PLATFORM Windows)
else()
  set(ZBERNIK_PLATFORM Linux)
endif()

# zbernik_library(NAME DEPENDS lib...): a static library of every source in src/NAME and in its
# platform's subfolder.
function(zbernik_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(platform ${CMAKE_CURRENT_SOURCE_DIR}/${ZBERNIK_PLATFORM})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${platform}/*.cpp ${platform}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(IS_DIRECTORY ${platform})
    target_include_directories(${name} PUBLIC ${platform})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# zbernik_test(FOLDER [GUI] DEPENDS lib...): one test program of every source in tests/FOLDER and in
# its platform's subfolder; GUI tests run with a widget application object.
function(zbernik_test folder)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS" ${ARGN})
  set(platform ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${ZBERNIK_PLATFORM})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h
    ${platform}/*.cpp ${platform}/*.h)
  set(target test${folder})
  add_executable(${target} ${sources})
  # The platform's tests include the folder's shared helpers.
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE GuiTestSupport ${ARG_DEPENDS})
  else()
    target_link_libraries(${target} PRIVATE TestSupport ${ARG_DEPENDS})
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(ARG_GUI)
    target_precompile_headers(${target} REUSE_FROM GuiTestSupport)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_TESTS
    PROPERTIES TIMEOUT 120)
  # gtest_discover_tests flattens its PROPERTIES into one list, where a list value keeps only its first
  # item and its other items spoil the properties after it: the environment goes onto the tests that the
  # discovery listed, in a file that ctest reads after the discovery's.
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_file} "if(NOT \"\${${target}_TESTS}\" STREQUAL \"\")\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
