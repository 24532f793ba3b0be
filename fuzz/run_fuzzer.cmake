# SPDX-License-Identifier: MIT
# Runs a libFuzzer target for KELVANE_FUZZ_SECONDS (25 by default) from its seed corpus, with
# the dictionary, into WORK (emptied first: new inputs, and the artifacts of a failure).
#   cmake -DFUZZER=<program> -DCORPUS=<dir> -DDICTIONARY=<file> -DWORK=<dir> -P run_fuzzer.cmake
set(seconds 25)
if(DEFINED ENV{KELVANE_FUZZ_SECONDS})
    set(seconds $ENV{KELVANE_FUZZ_SECONDS})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
    COMMAND ${FUZZER} -max_total_time=${seconds} -dict=${DICTIONARY} -artifact_prefix=${WORK}/
            ${WORK}/corpus ${CORPUS}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input is in ${WORK}")
endif()
string(REGEX MATCH "Done [^\n]*" done "${output}")
message("${done}")
