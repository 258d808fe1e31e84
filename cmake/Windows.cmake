# Dependencies of the Windows cross build, none of which Debian packages for
# mingw-w64: libsodium built once from Debian's source package into the build
# tree, GoogleTest from Debian's /usr/src/googletest, Google Benchmark from
# Debian's source package. The tests and benchmarks run under Wine in a
# prefix of the build tree's own.

if(NOT DEFINED VELMORA_MINGW_HOST)
  message(FATAL_ERROR "Use a toolchain file of cmake/toolchains/ for the Windows build")
endif()

# Everything links statically, so the programs and QOR.dll need nothing
# beside them but the system's own libraries.
add_link_options(-static -static-libgcc -static-libstdc++)
# No Windows header may define min/max or pull in the whole API.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 UNICODE _UNICODE)
# No path of the build machine in what is built (__FILE__, the debug
# information): sources by their place in the project, the build tree's
# generated files under build/. The last matching map applies, so the build
# tree's comes second. Not for windres, which knows no such option.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")

# The manifest names the build's architecture: a 64-bit program that asks
# for the 32-bit common controls does not start (c000007b).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VELMORA_MANIFEST_ARCHITECTURE amd64)
else()
  set(VELMORA_MANIFEST_ARCHITECTURE x86)
endif()

set(VELMORA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/lib/wine-run.sh ${VELMORA_WINEPREFIX})

# Paths of the build tree compiled into the tests: Wine shows the build
# machine's root as drive Z:.
set(VELMORA_TEST_PATH_PREFIX "Z:")

set(velmora_deps ${CMAKE_BINARY_DIR}/deps)

# libsodium: the script returns at once when its stamp says it is built.
set(velmora_sodium ${velmora_deps}/sodium-${VELMORA_MINGW_HOST})
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lib/cross-build-debian-source.sh libsodium
          ${VELMORA_MINGW_HOST} ${velmora_sodium} ${CMAKE_TOOLCHAIN_FILE}
  RESULT_VARIABLE velmora_sodium_result)
if(NOT velmora_sodium_result EQUAL 0)
  message(FATAL_ERROR "libsodium for ${VELMORA_MINGW_HOST} could not be built "
                      "(scripts/windows-deps.sh installs what it needs)")
endif()
add_library(PkgConfig::SODIUM INTERFACE IMPORTED)
set_target_properties(PkgConfig::SODIUM PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${velmora_sodium}/include
  INTERFACE_LINK_LIBRARIES ${velmora_sodium}/lib/libsodium.a
  INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC)

if(VELMORA_BUILD_TESTS)
  enable_testing()
  find_package(Threads REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own build defines GTest::gtest and GTest::gtest_main.
  include(GoogleTest)
endif()

if(VELMORA_BUILD_BENCHMARKS)
  set(velmora_benchmark ${velmora_deps}/benchmark-${VELMORA_MINGW_HOST})
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lib/cross-build-debian-source.sh benchmark
            ${VELMORA_MINGW_HOST} ${velmora_benchmark} ${CMAKE_TOOLCHAIN_FILE}
    RESULT_VARIABLE velmora_benchmark_result)
  if(NOT velmora_benchmark_result EQUAL 0)
    message(FATAL_ERROR "Google Benchmark for ${VELMORA_MINGW_HOST} could not be built")
  endif()
  add_library(benchmark::benchmark INTERFACE IMPORTED)
  set_target_properties(benchmark::benchmark PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${velmora_benchmark}/include
    INTERFACE_LINK_LIBRARIES "${velmora_benchmark}/lib/libbenchmark.a;shlwapi"
    INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE)
endif()

# Discovery lists each test program's cases under Wine when ctest starts, so
# building needs no Wine.
set(VELMORA_GTEST_DISCOVERY DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
