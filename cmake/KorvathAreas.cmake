# Helpers that turn the source folders into libraries, test programs and the
# header self-containment check. Every folder is globbed, so adding a file
# needs no edit here.

set(KV_ALL_AREAS "" CACHE INTERNAL "")

# kv_area(NAME FOLDER DEPENDENCIES...): a static library of the .cpp files in
# FOLDER and its subfolders (the program entry, main.cpp, excluded), or
# an interface library while the folder has none.
function(kv_area name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set(KV_ALL_AREAS ${KV_ALL_AREAS} ${name} CACHE INTERNAL "")
endfunction()

# Every header of the engine, the GUI, the game and the application must
# compile on its own.
function(kv_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/gui/*.h
       ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/app/*.h)
  if(NOT headers)
    return()
  endif()
  set(generated "")
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    set(unit ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
    set(text "#include \"${header}\"\n")
    if(EXISTS ${unit})
      file(READ ${unit} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${unit} ${text})
    endif()
    list(APPEND generated ${unit})
  endforeach()
  add_library(header_check OBJECT ${generated})
  target_link_libraries(header_check PRIVATE ${KV_ALL_AREAS})
endfunction()
