# Link-time optimisation for the optimised builds of the project's own targets. A frame's path
# runs through the core's libraries, the flock's rules asking the neighbour search and the search
# asking its grid, and only the linker can inline across them: a frame of many panicking
# creatures takes about a twelfth less. It changes no result: the arithmetic options go to the
# link too, and the equivalence tests run on these builds. The instrumented trees and the web
# build keep their compilers' plain links.
set(saver_whole_program OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$" AND NOT SAVER_SANITIZE
   AND NOT SAVER_FUZZ AND NOT EMSCRIPTEN)
    include(CheckIPOSupported)
    check_ipo_supported(RESULT saver_whole_program LANGUAGES CXX)
endif()
