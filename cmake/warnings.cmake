# Flags every target of the project shares, in both builds. Include folders are not among them:
# each library names its own, so that a target sees only the folders it links.
# No automatic vectorization: GCC 12's vectorizer turns a float widened back to double into the
# double it was rounded from (a step component rounded to float and then multiplied, in motion),
# which breaks the rounding the simulation depends on and makes the two builds differ.
# A 32-bit x86 compiler computes with x87 registers unless told otherwise, which keeps a double
# expression in extended precision; SSE2 rounds every operation to its type, as the 64-bit
# builds do. Given here rather than in the toolchain's initial flags, which a user's own
# CMAKE_CXX_FLAGS would replace.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
    set(saver_arithmetic_options -msse2 -mfpmath=sse)
endif()
set(saver_arithmetic_rules -ffp-contract=off -fno-tree-vectorize ${saver_arithmetic_options})
function(saver_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic ${saver_arithmetic_rules})
    if(saver_whole_program)
        # The link compiles the code again, under the same rules.
        set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
        target_link_options(${target} PRIVATE ${saver_arithmetic_rules})
    endif()
endfunction()
