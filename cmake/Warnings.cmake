# Every target of ours gets the same warnings; CI turns them into errors.
function(zelvoran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                         -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(ZELVORAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
