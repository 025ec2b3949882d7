# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model compilers of g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DwxWidgets_CONFIG_EXECUTABLE=<wxMSW prefix>/bin/wx-config
# tools/build-windows.sh does this with a wxMSW it builds itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KVL_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW-w64 tree only; programs (such as
# wx-config, a shell script) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KVL_MINGW_TRIPLET})
# A wxWidgets for Windows installed elsewhere, named by its wx-config: its
# libraries are looked for under its own prefix.
if(wxWidgets_CONFIG_EXECUTABLE)
  get_filename_component(KVL_WX_BIN_DIR "${wxWidgets_CONFIG_EXECUTABLE}" DIRECTORY)
  get_filename_component(KVL_WX_PREFIX "${KVL_WX_BIN_DIR}" DIRECTORY)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KVL_WX_PREFIX}")
endif()
# Likewise a libxlsxwriter for Windows (tools/build-windows.sh builds one),
# named by its prefix.
if(KVL_XLSXWRITER_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KVL_XLSXWRITER_PREFIX}")
endif()
# And kissfft (the link's FFT, double precision, static), by its prefix.
if(KVL_KISSFFT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KVL_KISSFFT_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
