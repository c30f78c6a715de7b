# The include fence, checked over the sources themselves:
#   cmake -DTQ_TOP=DIR -P scripts/fence.cmake
# Every room (a folder of src/) may include its own headers and those of the
# rooms its library links, directly or through them, as src/CMakeLists.txt
# lists them; no source of src/, tests/, bench/ or fuzz/ may include with
# "../". The build's include roots refuse most wrong includes by themselves,
# but a relative path reaches past them, and a room linked only through
# another's public link is no room of its own; this check sees both.
# Prints every fault and fails when there is one.
cmake_minimum_required(VERSION 3.22)
if(NOT TQ_TOP)
  message(FATAL_ERROR "fence: give -DTQ_TOP=the repository's top folder")
endif()

set(rooms_file ${TQ_TOP}/src/CMakeLists.txt)
if(NOT EXISTS ${rooms_file})
  message(FATAL_ERROR "fence: no ${rooms_file}")
endif()

# The libraries: their folders and what they link.
file(STRINGS ${rooms_file} library_lines REGEX "^[ \t]*tq_library\\(")
set(libraries)
set(all_rooms)
foreach(line IN LISTS library_lines)
  string(REGEX REPLACE "^[ \t]*tq_library\\(([^)]*)\\).*$" "\\1" arguments "${line}")
  string(REGEX REPLACE "[ \t]+" ";" arguments "${arguments}")
  list(POP_FRONT arguments library)
  set(part "")
  set(folders_${library})
  set(deps_${library})
  foreach(word IN LISTS arguments)
    if(word STREQUAL "FOLDERS" OR word STREQUAL "DEPS")
      set(part ${word})
    elseif(word STREQUAL "HEADERS_ONLY")
      set(part "")
    elseif(part STREQUAL "FOLDERS")
      list(APPEND folders_${library} ${word})
      list(APPEND all_rooms ${word})
      set(library_of_${word} ${library})
    elseif(part STREQUAL "DEPS")
      list(APPEND deps_${library} ${word})
    endif()
  endforeach()
  list(APPEND libraries ${library})
endforeach()
if(NOT libraries)
  message(FATAL_ERROR "fence: no tq_library in ${rooms_file}")
endif()

# The rooms a library may use: its own and, through every link, those below.
foreach(library IN LISTS libraries)
  set(seen ${library})
  set(queue ${deps_${library}})
  while(queue)
    list(POP_FRONT queue dep)
    if(NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      list(APPEND queue ${deps_${dep}})
    endif()
  endwhile()
  set(usable_${library})
  foreach(reached IN LISTS seen)
    list(APPEND usable_${library} ${folders_${reached}})
  endforeach()
endforeach()

set(faults)

# The quoted includes of a file, one "LINE:PATH" each.
function(quoted_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
    list(APPEND found "${path}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(check_relative file relative)
  quoted_includes(${file} includes)
  foreach(path IN LISTS includes)
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^\\./")
      set(faults ${faults} "${relative}: #include \"${path}\" leaves its room by a relative path" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# Sources of src/: no relative path, and no room the library does not link.
foreach(room IN LISTS all_rooms)
  set(library ${library_of_${room}})
  file(GLOB sources ${TQ_TOP}/src/${room}/*.cpp ${TQ_TOP}/src/${room}/*.h)
  foreach(file IN LISTS sources)
    file(RELATIVE_PATH relative ${TQ_TOP} ${file})
    check_relative(${file} ${relative})
    quoted_includes(${file} includes)
    foreach(path IN LISTS includes)
      string(FIND "${path}" "/" slash)
      if(slash LESS 1)
        continue()
      endif()
      string(SUBSTRING "${path}" 0 ${slash} target)
      if(target IN_LIST all_rooms AND NOT target IN_LIST usable_${library})
        list(APPEND faults
             "${relative}: #include \"${path}\": room ${room} (library ${library}) does not link ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

# Tests, benchmarks and fuzz targets reach the rooms by their include roots
# only. (tests/fence holds the planted faults the check's own test uses.)
file(GLOB_RECURSE others ${TQ_TOP}/tests/*.cpp ${TQ_TOP}/tests/*.h ${TQ_TOP}/bench/*.cpp ${TQ_TOP}/bench/*.h
     ${TQ_TOP}/fuzz/*.cpp ${TQ_TOP}/fuzz/*.h)
foreach(file IN LISTS others)
  file(RELATIVE_PATH relative ${TQ_TOP} ${file})
  if(relative MATCHES "^tests/fence/")
    continue()
  endif()
  check_relative(${file} ${relative})
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n" listed "${faults}")
  message(FATAL_ERROR "fence: ${count} include(s) break the room order:\n${listed}")
endif()
message(STATUS "fence: every include keeps to its room")
