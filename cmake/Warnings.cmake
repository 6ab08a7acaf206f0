# Project-wide compile settings, applied per target so third-party code keeps its own flags.
function(macaron_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12's optimiser reports -Wrestrict and -Warray-bounds deep inside libstdc++'s string and
  # shared_ptr code for plain concatenations and make_shared (fixed in GCC 13). Optimised builds
  # only: debug and sanitizer builds keep both warnings, and AddressSanitizer checks the bounds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-array-bounds>)
  endif()
  if(MACARON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(MACARON_SANITIZE)
  # Applied globally so every object file and the link agree on the runtime. GCC's "undefined" group
  # leaves out float-cast-overflow (a double too large for the integer it is converted to).
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
