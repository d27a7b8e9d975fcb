# Runs the same scenario twice and compares the reports without their real_seconds lines.
foreach(run a b)
  execute_process(COMMAND ${BIN} --headless --scenario ${FILE} --report ${OUT}.${run}.json
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited ${code}")
  endif()
  file(STRINGS ${OUT}.${run}.json lines_${run})
  list(FILTER lines_${run} EXCLUDE REGEX "\"real_seconds\"")
endforeach()
if(NOT lines_a STREQUAL lines_b)
  message(FATAL_ERROR "two runs of ${FILE} gave different reports: compare ${OUT}.a.json and ${OUT}.b.json")
endif()
