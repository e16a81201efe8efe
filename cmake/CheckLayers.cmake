if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# Which top folder of the tree may include which. Each folder has a level; it
# may include any folder of a lower level, and across or up only the folders
# named after its level, each with its reason. The check fails on any other
# include of a top folder ("folder/..."). It runs at configure time (the top
# CMakeLists.txt) and as the tests layers and layers_refuses:
#   cmake -DMARLVEN_LAYER_ROOT=<tree> -P cmake/CheckLayers.cmake
#
#   folder   level  also may include
set(marlven_layer_table
    "platform 0"
    "content  0"
    "core     1"
    # The hub, the splash and the hub's menu start, step and end the tour.
    "frame    2      tour"
    # The tour drives the main window: it opens documents through it and
    # reads the program's start-up state.
    "tour     2      frame"
    "print    3"
    "viewers  3"
    "app      4"
    # Above the program: they may use any of it, and nothing includes them.
    "tools    5"
    "bench    5"
    "tests    5")

# Fails with every include in <root>/<folder> that the table does not allow.
# Folders of the table missing from <root> are skipped (a fixture holds a few).
function(marlven_check_layers root)
    set(names)
    foreach(row ${marlven_layer_table})
        string(REGEX MATCHALL "[^ ]+" cells "${row}")
        list(POP_FRONT cells name level)
        list(APPEND names ${name})
        set(level_${name} ${level})
        set(also_${name} ${cells})
    endforeach()
    list(JOIN names "|" alternatives)
    set(faults)
    foreach(from ${names})
        if(NOT IS_DIRECTORY ${root}/${from})
            continue()
        endif()
        file(GLOB_RECURSE sources ${root}/${from}/*.h ${root}/${from}/*.cpp)
        foreach(f ${sources})
            file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
            foreach(l ${lines})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z]+)/.*" "\\1" to "${l}")
                if(to STREQUAL from OR ${level_${to}} LESS ${level_${from}} OR to IN_LIST also_${from})
                    continue()
                endif()
                file(RELATIVE_PATH rel ${root} ${f})
                string(STRIP "${l}" l)
                list(APPEND faults "${rel}: ${l}  (${from} may not include ${to})")
            endforeach()
        endforeach()
    endforeach()
    if(faults)
        list(JOIN faults "\n  " shown)
        message(FATAL_ERROR "Includes the layer table (cmake/CheckLayers.cmake) does not allow:\n  ${shown}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    if(NOT MARLVEN_LAYER_ROOT)
        message(FATAL_ERROR "MARLVEN_LAYER_ROOT is not set")
    endif()
    marlven_check_layers(${MARLVEN_LAYER_ROOT})
endif()
