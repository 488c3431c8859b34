# Per-target settings shared by every library, executable and test of the project.
# Flags go on targets, never into global variables.
function(fingerhole_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # Debug information is compressed: the sanitizer build's test programs are 150 MB each
    # otherwise, and a full test run must fit on a small disk.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-gz>)
    target_link_options(${target} PUBLIC $<$<CONFIG:Debug>:-gz>)
    if(FINGERHOLE_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
    if(FINGERHOLE_FUZZ)
        # Everything the fuzz targets reach is instrumented, so the fuzzer sees its branches;
        # -O1 keeps it fast without optimising the checks away. Clang 14 cannot emit coroutines
        # under UBSan's "function" check ("Cannot represent a difference across sections").
        target_compile_options(${target} PRIVATE -O1 -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-sanitize=function -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()
