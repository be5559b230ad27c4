# orvale_add_resources(<target> <script.rc>...): compiles resource scripts as Visual
# Studio saves them (UTF-16, backslash paths, DLGINIT and DESIGNINFO blocks,
# "afxres.h" and "afxres.rc") into <target>. Each script is first converted by
# OrvaleRcConvert.py (run by Python 3) into the build folder, then compiled by the
# resource compiler with the target's include folders and definitions.
function(orvale_add_resources target)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    if(NOT Python3_Interpreter_FOUND)
        message(FATAL_ERROR "orvale_add_resources: Python 3 is needed to convert ${ARGN}")
    endif()
    set(converter "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OrvaleRcConvert.py")
    foreach(script IN LISTS ARGN)
        get_filename_component(source "${script}" ABSOLUTE)
        get_filename_component(name "${script}" NAME_WE)
        set(folder "${CMAKE_CURRENT_BINARY_DIR}/orvale_rc/${target}/${name}")
        add_custom_command(OUTPUT "${folder}/${name}.rc"
            COMMAND "${Python3_EXECUTABLE}" "${converter}" "${source}" "${folder}/${name}.rc" "${folder}/${name}.d"
            DEPENDS "${source}" "${converter}"
            DEPFILE "${folder}/${name}.d"
            COMMENT "Converting resource script ${script}"
            VERBATIM)
        target_sources(${target} PRIVATE "${folder}/${name}.rc")
    endforeach()
endfunction()
