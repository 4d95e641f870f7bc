# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the launcher with an Exec line that starts the installed program.
# Run by `cmake --install` (and by cpack), when the prefix is known:
# VODNAK2_LAUNCHER (the launcher's source), VODNAK2_LAUNCHER_STAGE (a file in
# the build folder to write it to first), VODNAK2_PROGRAMDIR (the program's
# folder under the prefix) and VODNAK2_APPLICATIONSDIR (the launchers' folder)
# come from dist/CMakeLists.txt.
#
# A desktop menu runs Exec with the PATH of the login session and hides an
# entry whose program it cannot find there. Where the program's folder is on
# that PATH (/usr/games and /usr/local/games, as Debian wants them) the
# launcher names the program alone; anywhere else (~/.local/games,
# /opt/vodnak2/games) it gives the program's full path.
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)
set(login_path /usr/local/bin /usr/bin /bin /usr/local/games /usr/games)
set(folder "${VODNAK2_PROGRAMDIR}")
if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
endif()
cmake_path(NORMAL_PATH folder)
string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
if(folder IN_LIST login_path)
    set(exec vodnak2)
else()
    set(exec "${folder}/vodnak2")
    # A path with a space or another reserved character is quoted, with ",
    # `, $ and \ escaped inside the quotes; then, as in any value of a desktop
    # file, each \ is written twice, and a % (a field code) is written twice.
    if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
        set(exec "\"${exec}\"")
    endif()
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "%" "%%" exec "${exec}")
endif()
file(READ "${VODNAK2_LAUNCHER}" launcher)
string(REGEX MATCH "\nExec=[^\n]*" old_exec "${launcher}")
string(REPLACE "${old_exec}" "\nExec=${exec}" launcher "${launcher}") # no regex: keeps each \
get_filename_component(stage_folder "${VODNAK2_LAUNCHER_STAGE}" DIRECTORY)
file(MAKE_DIRECTORY "${stage_folder}")
file(WRITE "${VODNAK2_LAUNCHER_STAGE}" "${launcher}")
set(applications "${VODNAK2_APPLICATIONSDIR}")
if(NOT IS_ABSOLUTE "${applications}")
    set(applications "${CMAKE_INSTALL_PREFIX}/${applications}")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${VODNAK2_LAUNCHER_STAGE}")
cmake_policy(POP)
