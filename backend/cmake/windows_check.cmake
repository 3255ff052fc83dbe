# The Windows cross build (mingw-w64, see cmake/mingw-w64-x86_64.cmake at the
# top of the tree). SQLite, ICU and the web view are not available for mingw
# here, so this builds what does not need them: every portable source of the
# back end is compiled for Windows (tarnwell_windows_objects), and the Windows
# foreground probe is linked into a small program that prints one probe
# (tarnwell_windows_check), so the Win32 calls are checked against the real
# import libraries.
find_package(Threads REQUIRED)
set(TARNWELL_SRC ${CMAKE_CURRENT_SOURCE_DIR}/src)

file(GLOB TARNWELL_WINDOWS_PORTABLE_SOURCES CONFIGURE_DEPENDS
  ${TARNWELL_SRC}/core/json/*.cpp
  ${TARNWELL_SRC}/core/clock.cpp
  ${TARNWELL_SRC}/core/calendar.cpp
  ${TARNWELL_SRC}/core/uuid.cpp
  ${TARNWELL_SRC}/core/app_data_dir.cpp
  ${TARNWELL_SRC}/core/log.cpp
  ${TARNWELL_SRC}/shell/*.cpp
  ${TARNWELL_SRC}/commands/arguments.cpp
  ${TARNWELL_SRC}/commands/command_table.cpp
  ${TARNWELL_SRC}/commands/executor.cpp
  ${TARNWELL_SRC}/presets/*.cpp
  ${TARNWELL_SRC}/telemetry/*.cpp
  ${TARNWELL_SRC}/telemetry/platform/*.cpp
  ${TARNWELL_SRC}/telemetry/platform/windows/*.cpp
  ${TARNWELL_SRC}/window/*.cpp
  ${TARNWELL_SRC}/window/platform/settings_launcher_windows.cpp)
# The JSON layer's character classes come from ICU (char_class.cpp alone).
list(FILTER TARNWELL_WINDOWS_PORTABLE_SOURCES EXCLUDE REGEX "/core/json/char_class\\.cpp$")
add_library(tarnwell_windows_objects OBJECT ${TARNWELL_WINDOWS_PORTABLE_SOURCES})
target_include_directories(tarnwell_windows_objects PUBLIC ${TARNWELL_SRC})

add_executable(tarnwell_windows_check
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows_probe_check.cpp
  ${TARNWELL_SRC}/telemetry/platform/windows/windows_monitor.cpp
  ${TARNWELL_SRC}/telemetry/platform/app_identity.cpp
  ${TARNWELL_SRC}/core/clock.cpp
  ${TARNWELL_SRC}/core/calendar.cpp)
target_include_directories(tarnwell_windows_check PRIVATE ${TARNWELL_SRC})
target_link_libraries(tarnwell_windows_check PRIVATE psapi Threads::Threads)
# Building the objects is part of the check.
add_dependencies(tarnwell_windows_check tarnwell_windows_objects)
