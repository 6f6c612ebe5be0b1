# The shipped stages from outside the process: stage 1 in a real window under real mouse input, and
# photographed at three moments of its solution with pixel checks. Included by tests/CMakeLists.txt.
# Sanitiser builds skip them: the GL driver's own allocations are not ours to check.
if(CMAKE_CXX_FLAGS MATCHES "sanitize")
  return()
endif()

add_test(NAME stages.real_window COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/stages/real_window_test.sh
         $<TARGET_FILE:tessera> ${CMAKE_SOURCE_DIR}/content ${CMAKE_CURRENT_BINARY_DIR}/stages-window)
# Exit 77: no display or no xdotool on this machine.
set_tests_properties(stages.real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)

# Frames of the play: before the solution's cut, while the hostage falls, and once it stands in the goal.
set(STAGE_SHOT_FRAMES before 36 falling 70 after 280)
set(STAGE_SHOT_ENV "TESSERA_CONTENT=${CMAKE_SOURCE_DIR}/content")
list(LENGTH STAGE_SHOT_FRAMES n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET STAGE_SHOT_FRAMES ${i} moment)
  list(GET STAGE_SHOT_FRAMES ${j} frames)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/stage1-${moment}.png)
  add_test(NAME stages.shot_${moment} COMMAND tessera screenshot --stage 1 --solution --frames ${frames} --out ${png})
  set_tests_properties(stages.shot_${moment} PROPERTIES FIXTURES_SETUP stage_shots)
  string(TOUPPER ${moment} upper)
  list(APPEND STAGE_SHOT_ENV "TESSERA_SHOT_${upper}=${png}")
endforeach()
add_executable(stage_shot_tests ${CMAKE_CURRENT_SOURCE_DIR}/screenshot/StageShotTest.cpp)
target_link_libraries(stage_shot_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>" tessera_warnings GTest::gtest
                      GTest::gtest_main nlohmann_json::nlohmann_json)
target_include_directories(stage_shot_tests PRIVATE ${CMAKE_SOURCE_DIR})
add_test(NAME stages.shot_pixels COMMAND stage_shot_tests)
set_tests_properties(stages.shot_pixels PROPERTIES FIXTURES_REQUIRED stage_shots ENVIRONMENT "${STAGE_SHOT_ENV}")
