# Project-wide compile settings, applied per target so third-party code keeps its own flags.
function(macaron_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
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
