# One place for the language standard, warnings and sanitizers; every target links morvalen_config.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(morvalen_config INTERFACE)
target_compile_features(morvalen_config INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)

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

# Headers are included by their path from the repository root ("text/NumberRead.h"), but a library
# shows the compiler only its own folder: its include root under the build tree holds a link to the
# folder of the calling CMakeLists.txt at the folder's place in the repository. A file so sees the
# headers of the libraries its target links and no others. Where no link can be made (Windows
# without the right to create one), the repository root serves instead.
function(morvalen_include_root target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} RESULT failed SYMBOLIC)
  if(NOT failed STREQUAL "0")
    set(root ${PROJECT_SOURCE_DIR})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A core library: standard C++ only. Qt include paths never reach it, so a Qt include fails to build.
function(morvalen_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC morvalen_config)
  morvalen_include_root(${name})
endfunction()

# A GoogleTest executable registered with CTest. It links only GoogleTest: link the
# subsystem libraries it tests with target_link_libraries(<name> PRIVATE ...). Tests see the
# whole repository, their own helpers under tests/ included.
function(morvalen_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE morvalen_config GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    MORVALEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVALEN_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
