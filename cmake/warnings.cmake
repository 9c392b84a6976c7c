# Flags every target of the project shares, in both builds. Include folders are not among them:
# each library names its own, so that a target sees only the folders it links.
# No automatic vectorization: GCC 12's vectorizer turns a float widened back to double into the
# double it was rounded from (a step component rounded to float and then multiplied, in motion),
# which breaks the rounding the simulation depends on and makes the two builds differ.
function(saver_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic -ffp-contract=off
        -fno-tree-vectorize)
endfunction()
