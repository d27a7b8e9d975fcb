# Writes a scenario whose one value is nested 100,000 levels deep (200 KB) to OUT and checks that
# the binary refuses it as malformed instead of running out of stack.
string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)
file(WRITE ${OUT} "{\"steps\": [{\"set\": \"store.x\", \"value\": ${open}${close}}]}")
set(FILE ${OUT})
set(EXPECT 2)
include(${CMAKE_CURRENT_LIST_DIR}/check_exit.cmake)
