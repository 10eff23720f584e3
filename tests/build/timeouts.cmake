# Every test of a build folder has a timeout of its own: under CTest's
# default of 1500 s, a program that never returns (a learner's answer that
# loops) would hang the whole run for 25 minutes.
#   cmake -DFOLDER=build -DCTEST=ctest -P timeouts.cmake
execute_process(COMMAND ${CTEST} --test-dir ${FOLDER} --show-only=json-v1
    OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest cannot list the tests of ${FOLDER}; see above.")
endif()
# Each query of a JSON string reads all of it: the tests are read out once,
# without the listing's backtraces, and each test once from them.
string(JSON listed GET "${listed}" tests)
string(JSON count LENGTH "${listed}")
if(count EQUAL 0)
    message(FATAL_ERROR "${FOLDER} holds no tests.")
endif()
set(untimed "")
math(EXPR last "${count} - 1")
foreach(test RANGE ${last})
    string(JSON entry GET "${listed}" ${test})
    string(JSON name GET "${entry}" name)
    string(JSON properties ERROR_VARIABLE none LENGTH "${entry}" properties)
    set(timed FALSE)
    if(NOT none AND properties GREATER 0)
        math(EXPR last_property "${properties} - 1")
        foreach(property RANGE ${last_property})
            string(JSON property_name GET "${entry}" properties ${property} name)
            if(property_name STREQUAL "TIMEOUT")
                set(timed TRUE)
            endif()
        endforeach()
    endif()
    if(NOT timed)
        list(APPEND untimed "${name}")
    endif()
endforeach()
if(untimed)
    list(JOIN untimed "\n  " untimed)
    message(FATAL_ERROR "These tests of ${FOLDER} have no TIMEOUT, so CTest's default of "
        "1500 s applies to them:\n  ${untimed}")
endif()
