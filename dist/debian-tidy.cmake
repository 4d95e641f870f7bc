# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs inside cpack, on the installed tree before it is packed: Debian keeps
# manual pages compressed (gzip -9n: the same bytes at every build).
file(GLOB_RECURSE manual_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.6")
if(NOT manual_pages)
    message(FATAL_ERROR "no manual page under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(page ${manual_pages})
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "could not compress ${page}")
    endif()
endforeach()

# Debian's own change log of the package, beside the copyright.
file(GLOB_RECURSE copyright "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/copyright")
list(FILTER copyright INCLUDE REGEX "/doc/vodnak2/copyright$")
if(NOT copyright)
    message(FATAL_ERROR "no doc/vodnak2/copyright under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
get_filename_component(doc "${copyright}" DIRECTORY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.Debian" "${doc}/changelog.Debian" COPYONLY)
execute_process(COMMAND gzip -9nf "${doc}/changelog.Debian" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not compress the change log")
endif()

# The program without the compiler's .comment section, as Debian strips it.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/vodnak2")
list(FILTER programs INCLUDE REGEX "/games/vodnak2$")
if(NOT programs)
    message(FATAL_ERROR "no games/vodnak2 under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
    execute_process(COMMAND objcopy --remove-section=.comment "${program}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "could not strip .comment from ${program}")
    endif()
endforeach()
