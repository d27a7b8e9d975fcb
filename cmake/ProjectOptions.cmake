# Compile options shared by every target of the project.
add_library(delivery_options INTERFACE)
target_compile_options(delivery_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Keep floating point bit-identical between runs and builds: no fused multiply-add.
  -ffp-contract=off)
target_include_directories(delivery_options INTERFACE ${PROJECT_SOURCE_DIR})
if(DELIVERY_WERROR)
  target_compile_options(delivery_options INTERFACE -Werror)
endif()
if(DELIVERY_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(delivery_options INTERFACE ${_san})
  target_link_options(delivery_options INTERFACE ${_san})
endif()

# add_engine_library(name SOURCES... [DEPS ...]) defines rt_<name> with the shared options.
function(add_engine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(rt_${name} STATIC ${ARG_SOURCES})
  target_link_libraries(rt_${name} PUBLIC delivery_options ${ARG_DEPS})
endfunction()
if(DELIVERY_ASSERTS)
  target_compile_definitions(delivery_options INTERFACE RT_ASSERTS=1)
endif()
