# Every target of ours gets the same warnings; CI turns them into errors.
function(zelvoran_warnings target)
  # Clang (the sanitizer and fuzz build) does not know -Wshadow=local.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                         -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(ZELVORAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
