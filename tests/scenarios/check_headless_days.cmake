# Plays DAYS days headless with the driver bot on a short clock (CONFIG) in a fresh data folder
# DIR, and checks the run ends on the morning after the last night.
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${BIN} --headless --autopilot --days ${DAYS} --seed 1
                        --remote-config ${CONFIG} --data-dir ${DIR}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${out}${err}")
endif()
math(EXPR next "${DAYS} + 1")
if(NOT out MATCHES "\\(day ${next}\\)  07:00  100%" OR NOT out MATCHES "played ${DAYS} days headless")
  message(FATAL_ERROR "the run did not end on the morning of day ${next}:\n${out}")
endif()
message(STATUS "${out}")
