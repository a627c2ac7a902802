# One place for the language standard, warnings and sanitizers; every target links morvalen_config.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(morvalen_config INTERFACE)
target_compile_features(morvalen_config INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_include_directories(morvalen_config INTERFACE ${PROJECT_SOURCE_DIR})

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(morvalen_config INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
  if(MORVALEN_WERROR)
    target_compile_options(morvalen_config INTERFACE -Werror)
  endif()
  if(MORVALEN_BUILD_FUZZ)
    # Coverage feedback from the readers themselves, not only from the fuzz entry points.
    target_compile_options(morvalen_config INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(morvalen_config INTERFACE -fsanitize=address,undefined)
  endif()
  if(MORVALEN_SANITIZE)
    target_compile_options(morvalen_config INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(morvalen_config INTERFACE -fsanitize=address,undefined)
  endif()
elseif(MSVC)
  target_compile_options(morvalen_config INTERFACE /W4 /utf-8 /permissive-)
  if(MORVALEN_WERROR)
    target_compile_options(morvalen_config INTERFACE /WX)
  endif()
endif()

# A core library: standard C++ only. Qt include paths never reach it, so a Qt include fails to build.
function(morvalen_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC morvalen_config)
endfunction()

# A GoogleTest executable registered with CTest. It links only GoogleTest: link the
# subsystem libraries it tests with target_link_libraries(<name> PRIVATE ...).
function(morvalen_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE morvalen_config GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MORVALEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVALEN_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
