# Fails when a source of the document core includes a header from a folder
# above it (frame/, print/, tour/, viewers/). Used by core/CMakeLists.txt at
# configure time and by the test core_layer (cmake -P with
# -DMARLVEN_LAYER_DIR=<folder>).
if(NOT MARLVEN_LAYER_DIR)
    message(FATAL_ERROR "MARLVEN_LAYER_DIR is not set")
endif()
file(GLOB_RECURSE layer_sources ${MARLVEN_LAYER_DIR}/*.h ${MARLVEN_LAYER_DIR}/*.cpp)
set(layer_faults)
foreach(f ${layer_sources})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](frame|print|tour|viewers|app)/")
    foreach(l ${lines})
        list(APPEND layer_faults "${f}: ${l}")
    endforeach()
endforeach()
if(layer_faults)
    list(JOIN layer_faults "\n  " shown)
    message(FATAL_ERROR "The document core includes from a layer above it:\n  ${shown}")
endif()
