# Runs PNGOUT in the console host, answering the file prompt with a folder made for the run,
# and checks that a valid PNG of the requested size was written there: the signature, an
# IHDR chunk first with that width and height, and an IEND chunk last.
set(width 320)
set(height 200)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/pictures)
# W: is the folder the host starts in; the answer names the folder below it and the file.
file(WRITE ${WORK_DIR}/input "pngout ${width} ${height}\nW:\\pictures\\room\n\nquit\n")
execute_process(COMMAND ${HOST} --state ${WORK_DIR}/state
    WORKING_DIRECTORY ${WORK_DIR}
    INPUT_FILE ${WORK_DIR}/input
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "plinthos-host exited with ${result}\n${output}\n${errors}")
endif()
set(png ${WORK_DIR}/pictures/room.png)
if(NOT EXISTS ${png})
    message(FATAL_ERROR "no ${png} was written:\n${output}")
endif()
file(SIZE ${png} size)
file(READ ${png} head LIMIT 24 HEX)
math(EXPR tailStart "${size} - 12")
file(READ ${png} tail OFFSET ${tailStart} HEX)
math(EXPR wantWidth "${width}" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR wantHeight "${height}" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING ${head} 0 16 signature)
string(SUBSTRING ${head} 24 8 firstChunk)
string(SUBSTRING ${head} 32 8 gotWidth)
string(SUBSTRING ${head} 40 8 gotHeight)
math(EXPR gotWidth "0x${gotWidth}" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR gotHeight "0x${gotHeight}" OUTPUT_FORMAT HEXADECIMAL)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT firstChunk STREQUAL "49484452")
    message(FATAL_ERROR "${png} is no PNG file (starts ${head})")
endif()
if(NOT gotWidth STREQUAL wantWidth OR NOT gotHeight STREQUAL wantHeight)
    message(FATAL_ERROR "${png} is ${gotWidth} x ${gotHeight}, not ${wantWidth} x ${wantHeight}")
endif()
if(NOT tail STREQUAL "0000000049454e44ae426082")
    message(FATAL_ERROR "${png} does not end with its IEND chunk (ends ${tail})")
endif()
string(FIND "${output}" "Picture of ${width} x ${height} pixels written." reported)
if(reported EQUAL -1)
    message(FATAL_ERROR "the host did not report the picture:\n${output}")
endif()
