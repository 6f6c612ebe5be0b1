# Runs the game headless with scripted input on a fresh data folder and compares its trace with a golden
# file, after writing the run's folders as <work> and <source> so the file does not depend on where the
# build lives. With TESSERA_UPDATE_GOLDEN=1 in the environment it rewrites the golden file instead.
# Takes -DTESSERA= -DFRAMES= -DINPUT= -DWORK= -DSOURCE= -DGOLDEN=.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${TESSERA}" run --headless --frames ${FRAMES} --input "${INPUT}" --data-dir "${WORK}/data"
          --trace "${WORK}/trace.jsonl"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed (${status}):\n${out}${err}")
endif()
file(READ "${WORK}/trace.jsonl" trace)
string(REPLACE "${WORK}" "<work>" trace "${trace}")
string(REPLACE "${SOURCE}" "<source>" trace "${trace}")

if("$ENV{TESSERA_UPDATE_GOLDEN}" STREQUAL "1")
  file(WRITE "${GOLDEN}" "${trace}")
  message(STATUS "rewrote ${GOLDEN}")
  return()
endif()
if(NOT EXISTS "${GOLDEN}")
  message(FATAL_ERROR "no golden file ${GOLDEN}; write it with TESSERA_UPDATE_GOLDEN=1")
endif()
file(READ "${GOLDEN}" golden)
if(NOT trace STREQUAL golden)
  file(WRITE "${WORK}/trace.normalised.jsonl" "${trace}")
  message(FATAL_ERROR "the trace differs from ${GOLDEN}:\n  diff ${GOLDEN} ${WORK}/trace.normalised.jsonl\n"
                      "If the change is meant, rerun with TESSERA_UPDATE_GOLDEN=1 and commit the golden file.")
endif()
