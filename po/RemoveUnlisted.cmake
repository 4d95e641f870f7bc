# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes from a folder of compiled catalogues every <code>.mo whose language
# po/LINGUAS no longer lists, so that a build folder offers only the languages
# of the sources (the game offers whatever catalogue it finds beside itself).
#   cmake -DLINGUAS=<po/LINGUAS> -DFOLDER=<build>/locale -P RemoveUnlisted.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT LINGUAS OR NOT FOLDER)
    message(FATAL_ERROR "usage: cmake -DLINGUAS=<file> -DFOLDER=<folder> -P RemoveUnlisted.cmake")
endif()
file(STRINGS ${LINGUAS} listed REGEX "^[a-z]")
file(GLOB compiled LIST_DIRECTORIES false ${FOLDER}/*.mo)
foreach(catalogue ${compiled})
    get_filename_component(code ${catalogue} NAME_WE)
    if(NOT code IN_LIST listed)
        message(STATUS "Removing ${code}.mo: po/LINGUAS no longer lists it")
        file(REMOVE ${catalogue})
    endif()
endforeach()
