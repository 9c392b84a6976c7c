# libFuzzer targets over the portable core, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; a tree of its own, since every object needs the coverage hooks.
option(SAVER_FUZZ "Build the libFuzzer targets instead of the test suites" OFF)
set(SAVER_FUZZ_SECONDS 60 CACHE STRING "How long the test command runs each fuzzer")
if(SAVER_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
