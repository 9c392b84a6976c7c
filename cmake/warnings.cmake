# Flags every target of the project shares, in both builds.
function(saver_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic -ffp-contract=off)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
