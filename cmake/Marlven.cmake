# Adds every direct sub-folder of the current folder that has a CMakeLists.txt,
# so that each facility or window folder joins the build on its own.
function(marlven_add_child_folders)
    set(base ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB children LIST_DIRECTORIES true ${base}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
            add_subdirectory(${rel})
        endif()
    endforeach()
endfunction()

# A static library needs at least one source; an empty translation unit keeps
# marlven_ui valid while its folders are still being filled.
function(marlven_ui_placeholder)
    set(stub ${CMAKE_BINARY_DIR}/marlven_ui_stub.cpp)
    if(NOT EXISTS ${stub})
        file(WRITE ${stub} "// keeps the library non-empty\n")
    endif()
    target_sources(marlven_ui PRIVATE ${stub})
endfunction()

# marlven_add_test(NAME name SOURCES a.cpp ... [LIBS lib ...] [PRINT_SYSTEM])
# One QtTest executable run by CTest on the offscreen platform. The leak
# checker of the sanitizer build ignores what fontconfig keeps of its own
# (how much depends on the length of the configuration folder's path, so on
# where the project was cloned); every other leak is reported. PRINT_SYSTEM
# marks a test that loads the print system's libraries: the leak checker
# cannot walk their thread-local storage (it crashes at exit), so it skips
# thread-local storage there and ignores what the print system keeps in it
# until exit.
function(marlven_add_test)
    cmake_parse_arguments(T "PRINT_SYSTEM" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(leaks "suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan-fontconfig.supp")
    if(T_PRINT_SYSTEM)
        set(leaks "use_tls=0:suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan-print.supp")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${T_NAME};LC_ALL=C.UTF-8;LSAN_OPTIONS=${leaks}"
        TIMEOUT 300)
endfunction()
