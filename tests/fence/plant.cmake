# The fence check's own test: plants one file into a copy of the room list
# and asks the check about it.
#   cmake -DTQ_TOP=DIR -DSCRATCH=DIR -DPLANT=FILE -DAS=src/ROOM/NAME.cpp
#         [-DEXPECT=REGEX] -P plant.cmake
# With EXPECT the check must fail and say EXPECT; without, it must pass.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/src)
file(COPY_FILE ${TQ_TOP}/src/CMakeLists.txt ${SCRATCH}/src/CMakeLists.txt)
get_filename_component(folder ${SCRATCH}/${AS} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(COPY_FILE ${PLANT} ${SCRATCH}/${AS})
execute_process(COMMAND ${CMAKE_COMMAND} -DTQ_TOP=${SCRATCH} -P ${TQ_TOP}/scripts/fence.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${SCRATCH})
string(REGEX REPLACE "[ \t\n]+" " " said "${output}")
if(DEFINED EXPECT)
  if(result EQUAL 0)
    message(FATAL_ERROR "the check passed ${AS}, which it must refuse:\n${output}")
  endif()
  if(NOT said MATCHES "${EXPECT}")
    message(FATAL_ERROR "the check refused ${AS} without saying \"${EXPECT}\":\n${output}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "the check refused ${AS}, which keeps to its room:\n${output}")
endif()
