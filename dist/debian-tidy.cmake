# Runs inside cpack, on the installed tree before it is packed: Debian keeps
# manual pages compressed (gzip -9n: the same bytes at every build).
file(GLOB_RECURSE manual_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/man6/*.6")
foreach(page ${manual_pages})
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "could not compress ${page}")
    endif()
endforeach()
