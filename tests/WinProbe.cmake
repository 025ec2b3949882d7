# The helper of the test under Wine (tests/windows_smoke.sh) that reads the
# program's controls and their screen-reader names from another process.
# Built beside the program (build-windows/win_probe.exe); not installed.
add_executable(win_probe ${CMAKE_CURRENT_LIST_DIR}/tools/win_probe.cpp)
target_link_libraries(win_probe PRIVATE oleacc ole32 oleaut32 uuid gdi32)
if(MINGW)
  target_link_options(win_probe PRIVATE -municode -static)
endif()
