# game_library(name deps...): one static library from every .cpp below the folder.
# Sources are globbed so a new class needs no build edit. A folder with no sources yet
# becomes an interface library, so the layering is in place before the code is.
function(game_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${name}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/${name}")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/${name}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Components register themselves from static initialisers, so executables take every
# object file of the game libraries, not only the referenced ones.
function(link_whole_game target)
  set(archives)
  set(interfaces)
  foreach(lib ${ARGN})
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND archives ${lib})
    else()
      list(APPEND interfaces ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${interfaces})
endfunction()

set(KR_ALL_LIBS engine framework data level sdk ads kit economy idle screens CACHE INTERNAL "")
