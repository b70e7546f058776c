# The Qt Widgets headers that the wizard's sources and the widget tests include most. Parsing them is
# a good part of compiling such a file, so the targets with many of those files precompile them; the
# files that include only Qt Core and GoogleTest compile no faster with a precompiled header.
set(ZBERNIK_WIDGETS_PCH_HEADERS <QApplication> <QCheckBox> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPainter>
  <QPointer> <QPushButton> <QRadioButton> <QWidget>)

# zbernik_library(NAME DEPENDS lib...): a static library of every source in src/NAME.
function(zbernik_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# zbernik_test(FOLDER [GUI] DEPENDS lib...): one test program of every source in tests/FOLDER; GUI
# tests run with a widget application object.
function(zbernik_test folder)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  set(target test${folder})
  add_executable(${target} ${sources})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE GuiTestSupport ${ARG_DEPENDS})
  else()
    target_link_libraries(${target} PRIVATE TestSupport ${ARG_DEPENDS})
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(ARG_GUI)
    target_precompile_headers(${target} REUSE_FROM GuiTestSupport)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 120)
endfunction()
