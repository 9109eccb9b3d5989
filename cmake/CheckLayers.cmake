# Fails when a source of a game folder includes a header of a folder above it (cmake/GameLayers.cmake
# gives the order). Run by the build before the game's libraries compile, and by CI:
#     cmake -DSOURCE_DIR=src -P cmake/CheckLayers.cmake
cmake_policy(VERSION 3.20)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers: give -DSOURCE_DIR=<the src folder>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/GameLayers.cmake)

set(faults "")
set(rank 0)
foreach(layer IN LISTS CHECKERS_GAME_LAYERS)
    set(rank_${layer} ${rank})
    math(EXPR rank "${rank} + 1")
endforeach()

foreach(layer IN LISTS CHECKERS_GAME_LAYERS)
    file(GLOB files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z_]+)/.*$" "\\1" target "${line}")
            if(DEFINED rank_${target} AND rank_${target} GREATER rank_${layer})
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                string(STRIP "${line}" line)
                string(APPEND faults "  ${shown}: ${line} (${layer}/ lies below ${target}/)\n")
            endif()
        endforeach()
    endforeach()
endforeach()

# match/model/ is the match without a screen: it stands on the rules engine alone.
file(GLOB model_files ${SOURCE_DIR}/match/model/*.h ${SOURCE_DIR}/match/model/*.cpp)
foreach(file IN LISTS model_files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"(rules|match/model)/")
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
            string(STRIP "${line}" line)
            string(APPEND faults "  ${shown}: ${line} (match/model/ stands on rules/ alone)\n")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN CHECKERS_GAME_LAYERS " < " order)
    message(FATAL_ERROR "Includes that run up the game's folders (${order}):\n${faults}"
                        "Move the code down, or let the lower folder offer a subscription or a handler "
                        "that the upper one fills.")
endif()
