# Runs render-screen for the sign-in screen and checks that it wrote a PNG.
file(REMOVE "${OUT}")
execute_process(
    COMMAND "${RENDER_SCREEN}" --screen login --size 800x900 --theme dark --wait 50 --out "${OUT}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "render-screen failed: ${result}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "render-screen wrote no file")
endif()
file(SIZE "${OUT}" size)
file(READ "${OUT}" signature LIMIT 8 HEX)
if(size LESS 1000 OR NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG picture (${size} bytes)")
endif()
